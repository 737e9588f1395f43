#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A box with round ends: width x height, the ends on the long axis given by `direction`.
class CapsuleCollider2D : public Collider2D {
    ENGINE_COMPONENT("CapsuleCollider2D")
public:
    CapsuleCollider2D() = default;
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);
    void inspect(Inspector& in) override;

protected:
    void buildShapes(ShapeBuilder& b) override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
