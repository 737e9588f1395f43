/*
 * Grows a bubble step by step and lets weapon hits wear it down. Solid and trigger contacts both
 * lead to hitBy(), which ignores them until the bubble has nearly reached its full size. The first
 * counted hit ends the growth until the object is enabled again.
 */
#include "game/fighter/bouclier_ability.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/fighter/destroy_in_time.h"

namespace game {

// Read once, before any growth, so that a reused bubble starts from its authored scale and not
// from its last size.
void BouclierAbility::awake() { baseSize = transform().localScale().x; }

void BouclierAbility::onEnable() {
    size = baseSize;
    applyScale();
    attackedShield = false;
    reachMaxSize = false;
    if (auto* life = getComponent<DestroyInTime>()) life->time = 0;
}

void BouclierAbility::fixedUpdate() {
    if (size < sizeMax && !attackedShield) {
        size += growFactor;
        applyScale();
    }
    // With sizeMax 6 the threshold is 5: from scale 1 in steps of 0.3 it is passed at 5.2, on the
    // 14th step. The flag stays set when hits shrink the bubble again.
    if (size > sizeMax / 1.2f) reachMaxSize = true;
}

void BouclierAbility::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) hitBy(*collision.gameObject);
}

void BouclierAbility::onTriggerEnter2D(engine::Collider2D& other) { hitBy(other.gameObject()); }

void BouclierAbility::hitBy(const engine::GameObject& other) {
    if (!other.compareTag("arme") || !reachMaxSize) return;
    attackedShield = true;
    if (size > 0) {
        size -= 1;
        applyScale();
    }
}

void BouclierAbility::applyScale() { transform().setLocalScale({size, size, size}); }

void BouclierAbility::inspect(engine::Inspector& in) {
    in.field("sizeBase", sizeBase);
    in.field("sizeMax", sizeMax);
    in.field("size", size);
    in.field("growFactor", growFactor);
    in.field("baseSize", baseSize);
    in.field("attackedShield", attackedShield);
    in.field("reachMaxSize", reachMaxSize);
}

}  // namespace game
