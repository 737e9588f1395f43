/*
 * Makes one circle fixture from the radius and offset, anew on each setRadius call.
 */
#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

void CircleCollider2D::buildShapes(ShapeBuilder& b) {
    // The larger axis scale counts: radius 0.5 at scale (2, -3) becomes 1.5.
    const float r = radius_ * b.uniformScale();
    if (!(r > 0)) return;
    b2CircleShape shape;
    const Vec2 c = b.toBody(offset());
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    b.add(shape);
}

void CircleCollider2D::inspect(Inspector& in) {
    inspectBase(in);
    float r = radius_;
    in.field("radius", r);
    if (r != radius_) setRadius(r);
}

}  // namespace engine
