#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class ButtonTwoSprite;

// The menu's sound and music switches. Sources tagged "MUSIC" follow the music switch, every
// other source of the scene the sound switch; both are saved at once.
class SoundMusicManager : public engine::Component {
    ENGINE_COMPONENT("SoundMusicManager")
public:
    static inline SoundMusicManager* Instance = nullptr;

    bool muteSound = false;
    bool muteMusic = false;
    std::vector<engine::Ref<ButtonTwoSprite>> btns;  // element 1 is the sound switch
    engine::Ref<engine::AudioSource> adBG;
    std::vector<engine::Ref<engine::AudioSource>> ads;

    void MuteSound();
    void MuteMusic();
    void StopAudio();
    void ChangeMuteAll();

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void drawSoundSwitch();
};

}  // namespace game
