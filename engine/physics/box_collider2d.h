/*
 * Holds the unscaled box size, 1 x 1 by default; setSize stores a new one and rebuilds the shapes.
 */
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT("BoxCollider2D")
public:
    BoxCollider2D() = default;
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    void inspect(Inspector& in) override;

protected:
    void buildShapes(ShapeBuilder& b) override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
