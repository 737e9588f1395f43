/*
 * Turns one trigger contact into a timed volley: armLauncher records the rider and blocks further
 * triggers, then launcherVolley calls launch until n runs out.
 */
#include "game/stunt/hazards/rocket_gun.h"

#include "engine/physics/collider2d.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/stunt/hazards/launcher_trigger.h"
#include "game/stunt/hazards/rocket_bullet.h"

namespace game {

void RocketGun::onEnable() {
    // With NumberBullet 2, n goes 2, 1, 0 with a shot at each value: three rockets.
    n = NumberBullet;
    fire = false;
    fired = 0;
}

void RocketGun::onTriggerEnter2D(engine::Collider2D& other) {
    if (armLauncher(*this, other)) startCoroutine(launcherVolley(*this, &RocketGun::launch));
}

engine::GameObject* RocketGun::launch() {
    if (!Rocket) return nullptr;
    // Spawned as a child of the launcher, which is how GunManager::OnEndGame finds and destroys
    // it.
    engine::GameObject& rocket = scene().instantiate(Rocket, transform().position(), 0, &gameObject());
    rocket.setActive(true);
    if (auto* bullet = rocket.getComponent<RocketBullet>()) {
        bullet->target = player;
        bullet->spriteGun = SpriteGun;
    }
    fired += 1;
    playHazardSound(getComponent<engine::AudioSource>(), "rocket", 0.7f);
    return &rocket;
}

void RocketGun::inspect(engine::Inspector& in) {
    in.field("NumberBullet", NumberBullet);
    in.field("n", n);
    in.field("fire", fire);
    in.field("interval", interval);
    in.readOnly("fired", fired);
    in.reference("player", player.get());
}

}  // namespace game
