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

void playOneOf(engine::AudioSource* out, const std::string& a, const std::string& b, const std::string& c) {
    const int pick = engine::Random::range(0, 3);
    if (!out) return;
    const std::string& name = pick == 0 ? a : (pick == 1 ? b : c);
    if (const engine::AudioClip* clip = engine::Audio::find(name)) out->playOneShot(clip);
}

}  // namespace game
