#pragma once

#include <string>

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

}  // namespace game
