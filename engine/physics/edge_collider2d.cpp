#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

namespace engine {

void EdgeCollider2D::buildShapes(ShapeBuilder& b) {
    // Two-sided segments (Box2D's chains are one-sided); points closer than the slop are merged.
    bool have = false;
    Vec2 prev{};
    for (const Vec2& local : points()) {
        const Vec2 p = b.toBody(local + offset());
        if (have && (p - prev).length() > 2 * b2_linearSlop) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(prev.x, prev.y), b2Vec2(p.x, p.y));
            b.add(edge);
            prev = p;
        } else if (!have) {
            prev = p;
            have = true;
        }
    }
}
}  // namespace engine
