/*
 * Runs a chaser through a cycle of living, dying and being switched off for reuse. A repeating
 * tick turns it towards its steering direction while it lives and counts down once it is dead; the
 * physics step then deactivates the root when the count falls below zero. HasTouch marks the dead
 * state and makes further contacts harmless, and disabling resets it together with the count.
 */
#include "game/fighter/ai_hp.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/barre.h"
#include "game/fighter/player_direction.h"

namespace game {

void Ai_HP::awake() {
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    // A chaser built without the link steers with the hand of its own ragdoll.
    if (!MouvementAi) MouvementAi = gameObject().root().getComponentInChildren<PlayerDirection>(true);
}

void Ai_HP::onEnable() {
    if (PlayerDirection* steer = MouvementAi.get()) {
        // die() switched the steering off, so a reused chaser needs it back on.
        steer->setEnabled(true);
        if (steer->speed < kSpeedCap) steer->speed += kSpeedGain;
    }
    HasTouch = false;
    showEyes(true);
}

void Ai_HP::start() {
    // Invokes keep running while a pooled chaser is off, as its removal count needs.
    invokeRepeating([this] { fixeJoueur(); }, 0.7f, 0.4f);
}

void Ai_HP::fixeJoueur() {
    if (HasTouch) {
        // From 3 the count reaches -1 on the fourth tick after death, so removal comes between 1.2
        // and 1.6 s later.
        time -= 1;
        return;
    }
    const PlayerDirection* steer = MouvementAi.get();
    if (!steer) return;
    // A direction of (0, 1) gives 90 degrees; angleRot takes off the angle at which the artwork
    // itself points.
    const float angle = std::atan2(steer->direction.y, steer->direction.x) * engine::kRadToDeg;
    transform().setRotation(angle - angleRot);
}

void Ai_HP::fixedUpdate() {
    // The whole chaser goes, not only the part that carries its life.
    if (time < 0) gameObject().root().setActive(false);
}

void Ai_HP::onDisable() {
    HasTouch = false;
    // A count left below zero would switch the chaser off again at its first physics step after
    // reuse.
    time = kDeathTicks;
}

void Ai_HP::showEyes(bool alive) {
    if (engine::GameObject* dead = yeuxMort.get()) dead->setActive(!alive);
    if (engine::GameObject* living = yeuxNormal.get()) living->setActive(alive);
}

void Ai_HP::die() {
    HasTouch = true;
    if (PlayerDirection* steer = MouvementAi.get()) steer->setEnabled(false);
    time = kDeathTicks;
    showEyes(false);
}

void Ai_HP::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Log::write("AI collision");
    const engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->compareTag("arme") && !HasTouch) {
        // Sets HasTouch, so a weapon that is also on layer 8 counts as a kill and cannot hurt the
        // player below.
        die();
        barre* player = JoueurVIe.get();
        if (player && player->Hp > 0) player->TimeRecord += 1;
    }
    if (other->layer() == 8 && !HasTouch) {
        if (barre* player = JoueurVIe.get()) player->hurt(kTouchDamage);
        die();
    }
}

void Ai_HP::inspect(engine::Inspector& in) {
    in.field("MouvementAi", MouvementAi);
    in.field("HasTouch", HasTouch);
    in.field("rb", rb);
    in.field("angleRot", angleRot);
    in.field("time", time);
    in.field("yeuxNormal", yeuxNormal);
    in.field("yeuxMort", yeuxMort);
    in.field("JoueurVIe", JoueurVIe);
}

}  // namespace game
