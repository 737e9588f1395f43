/*
 * Throws bombs at the player, either as a volley set off by the trigger zone or singly by key.
 * armLauncher() decides whether a contact counts, and launcherVolley() then calls shoot()
 * repeatedly. Enabling the object re-arms it by resetting n, fire and fired.
 */
#include "game/stunt/hazards/bom_gun.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/stunt/hazards/launcher_trigger.h"
#include "game/stunt/hazards/turn_toward.h"

namespace game {

void BomGun::onEnable() {
    n = NumberBullet;
    fire = false;
    fired = 0;
}

void BomGun::update() {
    if (engine::Input::getKeyDown("G")) shoot();
}

void BomGun::onTriggerEnter2D(engine::Collider2D& other) {
    if (armLauncher(*this, other)) startCoroutine(launcherVolley(*this, &BomGun::shoot));
}

engine::GameObject* BomGun::shoot() {
    if (!bom) return nullptr;
    const engine::Vec2 from = transform().position().xy();
    engine::Vec2 aim{};
    if (const engine::GameObject* t = player.get()) {
        const engine::Vec2 goal = t->transform().position().xy();
        turnToward(transform(), goal);
        const engine::Vec2 d = goal - from;
        // Normalising makes the throw equally strong at any distance: an offset of (0, -8) gives
        // (0, -1), and with force 30 an impulse of (0, -30). Without a player, or right on top of
        // it, aim stays zero and the bomb gets no push.
        if (d.length() > 1e-5f) aim = d.normalized();
    }
    engine::GameObject& bomb = scene().instantiate(bom, transform().position(), 0, &gameObject());
    bomb.setActive(true);
    if (auto* body = bomb.getComponent<engine::Rigidbody2D>()) body->addForce(aim * force, engine::ForceMode2D::Impulse);
    fired += 1;
    playHazardSound(getComponent<engine::AudioSource>(), "bigShot", 0.6f);
    return &bomb;
}

void BomGun::inspect(engine::Inspector& in) {
    in.field("NumberBullet", NumberBullet);
    in.field("n", n);
    in.field("force", force);
    in.field("fire", fire);
    in.field("interval", interval);
    in.readOnly("fired", fired);
    in.reference("player", player.get());
}

}  // namespace game
