/*
 * Builds a capsule from two end circles and a box between them, scaled with the object and placed
 * in the body's frame. Size and direction changes, also those made through inspect, pass through
 * setters that rebuild the shapes.
 */
#include "engine/physics/capsule_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    direction_ = d;
    rebuild();
}

void CapsuleCollider2D::buildShapes(ShapeBuilder& b) {
    const Vec2 s = b.scale();
    const float w = std::abs(size_.x * s.x), h = std::abs(size_.y * s.y);
    // The negated test also turns away a NaN size.
    if (!(w > 0) || !(h > 0)) return;
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float radius = (vertical ? w : h) * 0.5f;
    // A vertical 0.5 x 2 capsule at scale 1 gets radius 0.25 and half 0.75. If the chosen axis is
    // the shorter one, half is clamped to 0 and a single circle remains.
    const float half = std::max((vertical ? h : w) * 0.5f - radius, 0.0f);  // half the straight part
    // End centres in the collider's unscaled frame (the builder applies the scale).
    const Vec2 along = vertical ? Vec2{0, half / std::abs(s.y)} : Vec2{half / std::abs(s.x), 0};
    const Vec2 ends[2] = {offset() + along, offset() - along};
    for (const Vec2& e : ends) {
        b2CircleShape c;
        const Vec2 p = b.toBody(e);
        c.m_p.Set(p.x, p.y);
        c.m_radius = radius;
        b.add(c);
        if (half <= b2_linearSlop) return;  // a circle
    }
    const Vec2 centre = b.toBody(offset());
    b2PolygonShape box;
    const float hx = vertical ? radius : half, hy = vertical ? half : radius;
    box.SetAsBox(std::max(hx, b2_linearSlop), std::max(hy, b2_linearSlop), b2Vec2(centre.x, centre.y),
                 b.rotationInBody() * kDegToRad);
    b.add(box);
}

void CapsuleCollider2D::inspect(Inspector& in) {
    inspectBase(in);
    Vec2 s = size_;
    in.field("size", s);
    if (s != size_) setSize(s);
    CapsuleDirection2D d = direction_;
    in.field("direction", d);
    if (d != direction_) setDirection(d);
}

}  // namespace engine
