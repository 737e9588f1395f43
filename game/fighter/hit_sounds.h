#pragma once
#include <string>

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

// The hit sounds of weapon and body parts play on the main camera's source.
engine::AudioSource* hitSoundSource(engine::Scene& scene);
// Ability and effect sounds play on the source of the scene's "SoundEffect" object.
engine::AudioSource* effectsSource(engine::Scene& scene);

// Plays the clip of that name once on `out`; nothing without a source or a clip of that name.
void playClip(engine::AudioSource* out, const std::string& clip, float volume = 1);

// Plays one of three clips, picked at random, on `out`. The pick is drawn even without a source,
// so the random sequence of a duel does not depend on its audio set-up.
void playOneOf(engine::AudioSource* out, const std::string& a, const std::string& b, const std::string& c);

}  // namespace game
