#pragma once

#include <string>

#include "engine/core/coroutine.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// The launchers' shared trigger rule: a rider limb (layer 22) during a live run, once per arming.
bool takesTrigger(const engine::Collider2D& other, bool alreadyFired);
// The rider a limb belongs to: the limb's parent object (the limb itself when it has none).
engine::GameObject& riderOf(const engine::Collider2D& limb);
// A hazard's own sound on its own source, silent while the stunt sounds are muted.
void playHazardSound(engine::AudioSource* source, const std::string& clip, float volume = 1);

// A launcher's arming: true, with the rider in `player`, when the trigger rule takes `other`.
template <class Gun>
bool armLauncher(Gun& gun, const engine::Collider2D& other) {
    if (!takesTrigger(other, gun.fire)) return false;
    gun.fire = true;
    gun.player = &riderOf(other);
    return true;
}

// A launcher's volley: a shot at once, then one every `interval` seconds while `n` counts down
// (NumberBullet + 1 shots from a fresh arming). The gun runs it as its own coroutine.
template <class Gun>
engine::Coroutine launcherVolley(Gun& gun, engine::GameObject* (Gun::*shot)()) {
    for (;;) {
        (gun.*shot)();
        co_await engine::WaitForSeconds{gun.interval};
        if (gun.n <= 0) break;
        gun.n -= 1;
    }
}

}  // namespace game
