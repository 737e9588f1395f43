/*
 * Finds a scene's audio sources by object name and plays clips on them by clip name; a missing
 * source comes back as null, which the play functions accept.
 */
#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace game {

engine::AudioSource* hitSoundSource(engine::Scene& scene) {
    engine::GameObject* cam = scene.find("Main Camera");
    return cam ? cam->getComponent<engine::AudioSource>() : nullptr;
}

engine::AudioSource* effectsSource(engine::Scene& scene) {
    engine::GameObject* fx = scene.find("SoundEffect");
    return fx ? fx->getComponent<engine::AudioSource>() : nullptr;
}

void playClip(engine::AudioSource* out, const std::string& clip, float volume) {
    if (!out || clip.empty()) return;
    if (const engine::AudioClip* c = engine::Audio::find(clip)) out->playOneShot(c, volume);
}

void playOneOf(engine::AudioSource* out, const std::string& a, const std::string& b, const std::string& c) {
    // Must stay above the null check, or a scene without sound would use one draw fewer and later
    // random picks would shift.
    const int pick = engine::Random::range(0, 3);
    if (!out) return;
    playClip(out, pick == 0 ? a : (pick == 1 ? b : c));
}

}  // namespace game
