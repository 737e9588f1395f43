/*
 * Plays effect clips through a fixed set of audio sources. The public play methods choose a
 * channel and a clip or a clip list, and they all end in play(), which applies the mute flag and
 * the busy test. addToScene builds the object with one child source per channel and fills the clip
 * lists that those methods draw from.
 */
#include "game/economy/sound_script.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/economy/saved_keys.h"

namespace game {

void SoundScript::awake() {
    Instance = this;
    muteMusic = readInt(keys::music) != 0;
    muteSound = readInt(keys::sound) != 0;
}

void SoundScript::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundScript::play(int channel, const engine::AudioClip* clip, bool evenIfBusy) {
    if (muteSound || !clip) return;
    // `channel` must be 0 to 4, the index range of ads; the array access does not check it.
    engine::AudioSource* source = ads[static_cast<std::size_t>(channel)].get();
    if (!source || (!evenIfBusy && source->isPlaying())) return;
    source->clip = clip;
    source->play();
}

void SoundScript::playRandom(int channel, const std::vector<const engine::AudioClip*>& clips, std::size_t count) {
    // The cap keeps the random index inside the list when fewer clips were found than the caller
    // expects: a count of 3 with two clips gives n = 2.
    const std::size_t n = std::min(count, clips.size());
    if (n == 0 || muteSound) return;
    play(channel, clips[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(n)))]);
}

void SoundScript::PlayClipHitBody() { playRandom(0, clipBodyHit, 3); }
void SoundScript::PlayClipBoneBreak() { playRandom(1, clipBoneBreak, 3); }
void SoundScript::playClipBreakVehicle() { playRandom(2, clipBeakVehicle, 2); }
// Shares channel 2 with the vehicle sounds and replaces whatever that channel is playing.
void SoundScript::playClip_fireWork() { play(2, clipFireWork, true); }
void SoundScript::PlayClipHurtBody() { playRandom(3, clipHurt, clipHurt.size()); }
void SoundScript::PlayClipHurtBody0() { playRandom(3, clipHurt0, clipHurt0.size()); }
void SoundScript::PlayClipStart() { play(4, clipStart); }
// Borrows the third body-hit clip; a shorter list gives null, which play() ignores.
void SoundScript::PlayTick() { play(4, clipBodyHit.size() > 2 ? clipBodyHit[2] : nullptr); }

SoundScript& SoundScript::addToScene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = s.createObject("SoundScript");
    auto& script = root.addComponent<SoundScript>();
    for (std::size_t i = 0; i < script.ads.size(); ++i) {
        engine::GameObject& channel = s.createObject("Channel " + std::to_string(i), &root);
        auto& source = channel.addComponent<engine::AudioSource>();
        source.playOnAwake = false;
        script.ads[i] = source;
    }
    auto clips = [](std::initializer_list<const char*> names) {
        std::vector<const engine::AudioClip*> out;
        // A name without a clip is left out and the later ones move up: without bodyHit2, bodyHit3
        // becomes element 1 and PlayTick finds no third clip.
        for (const char* n : names)
            if (const engine::AudioClip* c = engine::Audio::find(n)) out.push_back(c);
        return out;
    };
    script.clipBodyHit = clips({"bodyHit1", "bodyHit2", "bodyHit3"});
    script.clipBoneBreak = clips({"boneBreak1", "boneBreak2", "boneBreak3"});
    script.clipBeakVehicle = clips({"breakVehicle1", "breakVehicle2"});
    script.clipHurt = clips({"hurt1", "hurt2", "hurt3"});
    script.clipHurt0 = clips({"hurtLow1", "hurtLow2"});
    script.clipFireWork = engine::Audio::find("firework");
    script.clipStart = engine::Audio::find("countdown");
    return script;
}

void SoundScript::inspect(engine::Inspector& in) {
    in.field("muteMusic", muteMusic);
    in.field("muteSound", muteSound);
}

}  // namespace game
