/*
 * Runs a blast that grows step by step, gives the first fighter it meets at most one push, then
 * holds still for a while. Collision and trigger callbacks both lead to touched(), which raises
 * STOP and loads timeToReset, the counter fixedUpdate() reads to suspend the growth. onEnable()
 * clears both and restores the size, so switching the object off and on readies it for another
 * push.
 */
#include "game/weapons/explosion.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void explosion::onEnable() {
    // A pooled blast goes off again from its first size, and solid.
    if (!sized_) firstSize_ = taille;
    // The size is captured once: taille keeps growing, so a later capture would restart the blast
    // already enlarged.
    sized_ = true;
    STOP = false;
    timeToReset = 0;
    taille = firstSize_;
    transform().setLocalScale({taille, taille, taille});
    if (engine::CircleCollider2D* c = collision.get()) c->setEnabled(true);
}

void explosion::start() {
    collision = getComponent<engine::CircleCollider2D>();
    auto body = [&](const char* name) -> engine::Rigidbody2D* {
        engine::GameObject* o = scene().find(name);
        return o ? o->getComponent<engine::Rigidbody2D>() : nullptr;
    };
    rbjoueur1 = body("Tete");
    rbjoueur2 = body("Tete (3)");
}

void explosion::fixedUpdate() {
    timeToActivate -= 1;
    // From 200 the counter falls to 1 over 199 early returns. Growth then resumes, but STOP and
    // the disabled collider stay as they are until the next onEnable().
    if (timeToReset >= 2) {
        timeToReset -= 1;
        return;
    }
    transform().setLocalScale({taille, taille, taille});
    taille += 1;
}

void explosion::touched(engine::GameObject& other, engine::Rigidbody2D* body, bool trigger) {
    if (STOP) return;
    const int layer = other.layer();
    // The intangible layer counts only through a trigger contact; the two body layers count either
    // way.
    const bool fighter = layer == WeaponLayers::kBlueBody || layer == WeaponLayers::kRedBody ||
                         (trigger && layer == WeaponLayers::kIntangible);
    if (!fighter) return;
    if (engine::CircleCollider2D* c = collision.get()) c->setEnabled(false);
    STOP = true;
    timeToReset = kPauseSteps;
    if (body && push > 0) {
        // The direction is normalized, so distance does not weaken the push: an offset of (3, 4)
        // with push 10 gives (6, 8).
        const engine::Vec2 away = (body->position() - transform().position().xy()).normalized();
        body->addForce(away * push, engine::ForceMode2D::Impulse);
    }
}

void explosion::onCollisionEnter2D(const engine::Collision2D& hit) {
    if (hit.gameObject) touched(*hit.gameObject, hit.rigidbody, false);
}

void explosion::onTriggerEnter2D(engine::Collider2D& other) {
    touched(other.gameObject(), other.attachedRigidbody(), true);
}

void explosion::inspect(engine::Inspector& in) {
    in.field("collision", collision);
    in.field("rbjoueur1", rbjoueur1);
    in.field("rbjoueur2", rbjoueur2);
    in.field("STOP", STOP);
    in.field("timeToReset", timeToReset);
    in.field("timeToActivate", timeToActivate);
    in.field("taille", taille);
    in.field("push", push);
}

void explosion::addToWeapons() {
    WeaponRegistry::add("explosion", [](const WeaponBuild& b) -> WeaponBase* {
        auto& c = b.object.addComponent<explosion>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        c.taille = t.number("taille", 1);
        c.push = t.number("push", 0);
        if (auto* body = b.object.getComponent<engine::Rigidbody2D>()) body->setBodyType(engine::RigidbodyType2D::Kinematic);
        // The blast is a plain component, so there is no WeaponBase to hand back.
        return nullptr;
    });
}

}  // namespace game
