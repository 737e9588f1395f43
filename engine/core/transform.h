#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale, local to the parent; world values go through
// the parent chain. Every write bumps a version on this object and below, so the physics layer
// can tell a teleport from its own writes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
    void setRotation(float degrees);
    void translate(Vec3 d) { setPosition(position() + d); }

    // World <-> local points through the whole chain.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const { return local.rotated(rotation()); }
    Vec2 right() const { return Vec2{1, 0}.rotated(rotation()); }
    Vec2 up() const { return Vec2{0, 1}.rotated(rotation()); }

    std::uint64_t version() const { return version_; }
    // The physics layer writes a body's pose without counting it as a teleport.
    void setWorldPoseSilently(Vec2 position, float degrees);

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    void bump();
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace engine
