#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// Base of the effectors. An effector drives the trigger colliders of its own object that are
// marked usedByEffector: every collider overlapping them whose layer is in colliderMask (or, with
// useColliderMask off, that the layer matrix lets touch them) is pushed each step.
class Effector2D : public Component {
public:
    ~Effector2D() override;
    bool useColliderMask() const { return useColliderMask_; }
    void setUseColliderMask(bool use);
    std::uint32_t colliderMask() const { return colliderMask_; }
    void setColliderMask(std::uint32_t mask);
    // Does a collider on this layer interact with the effector's colliders?
    bool acceptsLayer(int layer) const { return (colliderMask_ >> layer) & 1u; }

    // Engine side: one overlapping collider, once per step.
    virtual void applyTo(Collider2D& own, Collider2D& target, float dt) = 0;
    void inspectBase(Inspector& in);

protected:
    Effector2D() = default;

    // What every effector's push shares. The body an effector may push for `target`: null for
    // bodies that are not dynamic and for the effector's own body.
    static Rigidbody2D* pushableBody(Collider2D& own, Collider2D& target);
    // The magnitude with a uniform draw in [-variation, variation] added (no draw at 0).
    static float variedMagnitude(float magnitude, float variation);
    // Drag as a per-step velocity decay, the way Box2D damps.
    static void applyDrag(Rigidbody2D& body, float dt, float drag, float angularDrag);
    void onEnable() override;
    void onDisable() override;

private:
    void attachColliders(bool attach);
    bool useColliderMask_ = true;
    std::uint32_t colliderMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
