/*
 * Links an effector to the colliders of its own object and holds the push helpers that effectors
 * share. Enabling, disabling and mask changes go through attachColliders, so collider filters
 * follow the effector's state.
 */
#include "engine/physics/effector2d.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Effector2D::~Effector2D() = default;

// Mask setters rerun this with the pointer unchanged, for the dirty mark and the refilter.
void Effector2D::attachColliders(bool attach) {
    for (Collider2D* c : gameObject().getComponents<Collider2D>()) {
        c->effector_ = attach ? this : nullptr;
        if (c->world_) c->world_->markEffectorsDirty();
        c->refilter();
    }
}

Rigidbody2D* Effector2D::pushableBody(Collider2D& own, Collider2D& target) {
    Rigidbody2D* body = target.attachedRigidbody();
    if (!body || body->bodyType() != RigidbodyType2D::Dynamic || body == own.attachedRigidbody()) return nullptr;
    return body;
}

float Effector2D::variedMagnitude(float magnitude, float variation) {
    return variation != 0 ? magnitude + Random::range(-variation, variation) : magnitude;
}

void Effector2D::applyDrag(Rigidbody2D& body, float dt, float drag, float angularDrag) {
    // Dividing slows the body without reversing it, however strong the drag: dt 0.02 and drag 5
    // keep 1 / 1.1, about 91%, of the velocity.
    if (drag > 0) body.setVelocity(body.velocity() * (1.0f / (1.0f + dt * drag)));
    if (angularDrag > 0) body.setAngularVelocity(body.angularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
}

void Effector2D::onEnable() { attachColliders(true); }
void Effector2D::onDisable() { attachColliders(false); }

void Effector2D::setUseColliderMask(bool use) {
    useColliderMask_ = use;
    // While inactive the value is just stored; onEnable attaches later.
    if (isActiveAndEnabled()) attachColliders(true);
}

void Effector2D::setColliderMask(std::uint32_t mask) {
    colliderMask_ = mask;
    if (isActiveAndEnabled()) attachColliders(true);
}

void Effector2D::inspectBase(Inspector& in) {
    bool use = useColliderMask_;
    in.field("useColliderMask", use);
    if (use != useColliderMask_) setUseColliderMask(use);
    // Shown as a signed int, so a full mask reads -1; the cast back restores the same bits.
    int mask = static_cast<int>(colliderMask_);
    in.field("colliderMask", mask);
    if (static_cast<std::uint32_t>(mask) != colliderMask_) setColliderMask(static_cast<std::uint32_t>(mask));
}

}  // namespace engine
