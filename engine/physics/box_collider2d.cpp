#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

void BoxCollider2D::buildShapes(ShapeBuilder& b) {
    // Box2D welds corners closer than its slop: a very thin box keeps that minimum thickness.
    const float minHalf = b2_linearSlop;
    const float hx = std::max(std::abs(size_.x * b.scale().x) * 0.5f, minHalf);
    const float hy = std::max(std::abs(size_.y * b.scale().y) * 0.5f, minHalf);
    if (size_.x == 0 || size_.y == 0) return;
    const Vec2 c = b.toBody(offset());
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(c.x, c.y), b.rotationInBody() * kDegToRad);
    b.add(shape);
}

void BoxCollider2D::inspect(Inspector& in) {
    inspectBase(in);
    Vec2 s = size_;
    in.field("size", s);
    if (s != size_) setSize(s);
}

}  // namespace engine
