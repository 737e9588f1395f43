#pragma once
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

// The stunt mode's sound effects on five channels; a busy channel drops a new request (the
// fireworks excepted). The mute switches are read when it is created.
class SoundScript : public engine::Component {
    ENGINE_COMPONENT("SoundScript")
public:
    static inline SoundScript* Instance = nullptr;

    std::vector<const engine::AudioClip*> clipBodyHit, clipBoneBreak, clipBeakVehicle, clipHurt, clipHurt0;
    const engine::AudioClip* clipFireWork = nullptr;
    const engine::AudioClip* clipStart = nullptr;
    std::array<engine::Ref<engine::AudioSource>, 5> ads;
    bool muteMusic = false;
    bool muteSound = false;

    void PlayClipHitBody();
    void PlayClipBoneBreak();
    void playClipBreakVehicle();
    void playClip_fireWork();
    void PlayClipHurtBody();
    void PlayClipHurtBody0();
    void PlayClipStart();
    void PlayTick();

    // The object with its five channels and the game's clips.
    static SoundScript& addToScene(engine::Scene& scene);

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    // Plays on a channel unless muted, or busy when `evenIfBusy` is false.
    void play(int channel, const engine::AudioClip* clip, bool evenIfBusy = false);
    void playRandom(int channel, const std::vector<const engine::AudioClip*>& clips, std::size_t count);
};

}  // namespace game
