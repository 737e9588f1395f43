#include "game/fighter/colide_reset_jump.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void ColideResetJump::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& taker = other.gameObject();
    if (!mutation || (taker.layer() != 9 && taker.layer() != 11)) return;
    mutation = false;
    Stickman = taker;
    gameObject().setActive(false);
    // The whole fighter grows: its root, above a body part or above the hand's "Weapons" that a
    // weapon hangs under.
    engine::GameObject* owner = taker.parent();
    if (!owner) return;
    while (owner->parent()) owner = owner->parent();
    for (engine::Rigidbody2D* body : owner->getComponentsInChildren<engine::Rigidbody2D>(true)) {
        engine::Transform& t = body->transform();
        engine::Vec3 s = t.localScale();
        t.setLocalScale({s.x * 1.3f, s.y * 1.3f, s.z});
    }
}

void ColideResetJump::inspect(engine::Inspector& in) {
    in.field("mutation", mutation);
    in.field("Stickman", Stickman);
}

}  // namespace game
