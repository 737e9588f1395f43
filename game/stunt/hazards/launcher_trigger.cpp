/*
 * Decides which contacts may set off a launcher, finds the rider behind a limb, and gates hazard
 * sounds on the mute switch.
 */
#include "game/stunt/hazards/launcher_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/economy/bad_logic.h"
#include "game/economy/sound_script.h"
#include "game/fighter/hit_sounds.h"

namespace game {

namespace {
constexpr int kRiderLayer = 22;
}

bool takesTrigger(const engine::Collider2D& other, bool alreadyFired) {
    return !alreadyFired && BadLogic::playing && other.gameObject().layer() == kRiderLayer;
}

engine::GameObject& riderOf(const engine::Collider2D& limb) {
    engine::GameObject& o = limb.gameObject();
    // Climbs one level only, not to the root.
    return o.parent() ? *o.parent() : o;
}

void playHazardSound(engine::AudioSource* source, const std::string& clip, float volume) {
    // Without a SoundScript the clip still goes to playClip.
    if (SoundScript::Instance && SoundScript::Instance->muteSound) return;
    playClip(source, clip, volume);
}

}  // namespace game
