/*
 * Keeps a fixed table of voice slots that the game side edits and the device side plays. mixChunk
 * copies the table under the lock, renders the copy through runVoice without it, then takes the
 * lock again to write progress back. Source volumes live in a map the device never reads, so their
 * gain is copied into each slot. Stopping takes two steps: a stop call marks the slot, and the
 * next chunk fades it and sets finished, which frees the slot for pickSlot.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Linear up to 0.9, then a tanh knee that approaches 1: loud moments squash instead of cracking.
float softClip(float x) {
    constexpr float knee = 0.9f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // tanh has slope 1 at 0, so the curve leaves the straight part without a corner. For x = 1.2
    // the argument is 0.3 / 0.1 = 3, tanh gives about 0.995, and the result is about 0.9995.
    const float y = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    return x < 0 ? -y : y;
}

}  // namespace

Mixer::Mixer() { sources_.reserve(64); }

SourceId Mixer::createSource(float volume, bool mute) {
    SourceId id = nextSource_++;
    // 0 means no source, so it is skipped when the counter wraps round.
    if (id == 0) id = nextSource_++;
    sources_[id] = SourceState{std::max(0.0f, volume), mute};
    return id;
}

void Mixer::destroySource(SourceId source) {
    if (source == 0) return;
    // The marked voices can still fade after the source is erased, since each slot holds its own
    // copy of the gain.
    stopSource(source);
    sources_.erase(source);
}

void Mixer::applySourceGain(SourceId source, float gain) {
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id && s.source == source) s.sourceGain = gain;
}

void Mixer::setSourceVolume(SourceId source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    volume = std::max(0.0f, volume);
    // An unchanged volume returns before the lock is taken. While muted, the new volume is stored
    // but gain() stays 0 until unmuting.
    if (it->second.volume == volume) return;
    it->second.volume = volume;
    applySourceGain(source, it->second.gain());
}

void Mixer::setSourceMute(SourceId source, bool mute) {
    auto it = sources_.find(source);
    if (it == sources_.end() || it->second.mute == mute) return;
    it->second.mute = mute;
    applySourceGain(source, it->second.gain());
}

float Mixer::sourceVolume(SourceId source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? 0.0f : it->second.volume;
}

bool Mixer::sourceMuted(SourceId source) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.mute;
}

int Mixer::pickSlot() const {
    for (int i = 0; i < kMaxVoices; ++i)
        if (slots_[i].id == 0 || slots_[i].finished) return i;
    // Next best is a voice already fading: taking its slot costs only the rest of the fade.
    for (int i = 0; i < kMaxVoices; ++i)
        if (slots_[i].stopping) return i;
    // Voice ids grow, so the smallest is the oldest.
    int oldestOneShot = -1, oldest = 0;
    // With every slot live, a loop with id 5 and one-shots 7 and 9 among the smallest ids, the 7
    // is cut: a loop goes only when there is no one-shot.
    for (int i = 0; i < kMaxVoices; ++i) {
        if (slots_[i].id < slots_[oldest].id) oldest = i;
        if (!slots_[i].loop && (oldestOneShot < 0 || slots_[i].id < slots_[oldestOneShot].id)) oldestOneShot = i;
    }
    return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

VoiceId Mixer::play(const AudioClip& clip, SourceId source, float scale, bool loop) {
    // A looping voice without samples would never advance in runVoice and would hang its loop.
    if (clip.frameCount() == 0) return 0;
    float sourceGain = 1;
    if (source != 0) {
        auto it = sources_.find(source);
        if (it == sources_.end()) return 0;
        sourceGain = it->second.gain();
    }
    VoiceId id = nextVoice_++;
    if (id == 0) id = nextVoice_++;
    std::lock_guard g(lock_);
    Slot& s = slots_[pickSlot()];
    // Clears the progress of the slot's previous voice. The gain returns to -1, which tells
    // runVoice that this voice has not sounded yet.
    s = Slot{};
    s.id = id;
    s.clip = &clip;
    s.source = source;
    s.scale = std::max(0.0f, scale);
    s.sourceGain = sourceGain;
    s.loop = loop;
    return id;
}

void Mixer::stop(VoiceId voice) {
    if (voice == 0) return;
    std::lock_guard g(lock_);
    // Only a mark: live() is false from now on, so isPlaying answers false at once, while the
    // sound itself fades in the next chunk.
    for (Slot& s : slots_)
        if (s.id == voice) s.stopping = true;
}

void Mixer::stopSource(SourceId source) {
    if (source == 0) return;
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id && s.source == source) s.stopping = true;
}

void Mixer::stopAll() {
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id) s.stopping = true;
}

void Mixer::setPaused(VoiceId voice, bool paused) {
    if (voice == 0) return;
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id == voice) s.paused = paused;
}

// Touches only the voices present now. The source keeps no paused state, so a voice started on it
// later plays.
void Mixer::setSourcePaused(SourceId source, bool paused) {
    if (source == 0) return;
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id && s.source == source) s.paused = paused;
}

void Mixer::setScale(VoiceId voice, float scale) {
    if (voice == 0) return;
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id == voice) s.scale = std::max(0.0f, scale);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    if (voice == 0) return;
    std::lock_guard g(lock_);
    for (Slot& s : slots_)
        if (s.id == voice) s.loop = loop;
}

bool Mixer::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    std::lock_guard g(lock_);
    for (const Slot& s : slots_)
        if (s.id == voice) return live(s) && !s.paused;
    return false;
}

bool Mixer::isPaused(VoiceId voice) const {
    if (voice == 0) return false;
    std::lock_guard g(lock_);
    for (const Slot& s : slots_)
        if (s.id == voice) return live(s) && s.paused;
    return false;
}

bool Mixer::isSourcePlaying(SourceId source) const {
    if (source == 0) return false;
    std::lock_guard g(lock_);
    for (const Slot& s : slots_)
        if (s.source == source && live(s) && !s.paused) return true;
    return false;
}

bool Mixer::isSourcePaused(SourceId source) const {
    if (source == 0) return false;
    std::lock_guard g(lock_);
    for (const Slot& s : slots_)
        if (s.source == source && live(s) && s.paused) return true;
    return false;
}

std::size_t Mixer::position(VoiceId voice) const {
    if (voice == 0) return 0;
    std::lock_guard g(lock_);
    // A finished voice still reports its position until its slot is reused.
    for (const Slot& s : slots_)
        if (s.id == voice) return s.position;
    return 0;
}

int Mixer::playingCount() const {
    std::lock_guard g(lock_);
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [this](const Slot& s) { return live(s) && !s.paused; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard g(lock_);
    master_ = std::max(0.0f, volume);
}

float Mixer::masterVolume() const {
    std::lock_guard g(lock_);
    return master_;
}

void Mixer::mix(float* out, int frames, int channels) {
    channels = std::clamp(channels, 1, kMaxChannels);
    while (frames > 0) {
        // acc_ holds kChunk frames, so longer requests are split: 1200 frames become 512, 512 and
        // 176. Level ramps run over each of these pieces.
        const int n = std::min(frames, kChunk);
        mixChunk(out, n, channels);
        out += static_cast<std::ptrdiff_t>(n) * channels;
        frames -= n;
    }
}

void Mixer::mixInt16(std::int16_t* out, int frames, int channels) {
    channels = std::clamp(channels, 1, kMaxChannels);
    while (frames > 0) {
        const int n = std::min(frames, kChunk);
        mixChunk(scratch_.data(), n, channels);
        const int count = n * channels;
        // softClip has already bounded the samples to -1..1, so the scaled value fits 16 bits.
        for (int i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(std::lrint(scratch_[i] * 32767.0f));
        out += count;
        frames -= n;
    }
}

void Mixer::runVoice(Slot& s, float master, float* acc, int frames) {
    // A paused voice keeps its place, but one that is also stopping must still run, or it would
    // never finish and free its slot.
    if (s.id == 0 || s.finished || (s.paused && !s.stopping)) return;
    const std::vector<float>& data = s.clip->samples();
    const std::size_t size = data.size();
    const float target = s.stopping ? 0.0f : s.scale * s.sourceGain * master;
    // The first chunk starts right at the target, so the attack of a sound is not faded in.
    float gain = s.gain < 0 ? target : s.gain;
    // Stopping a voice at level 1 over 512 frames gives a step of -1/512, which reaches 0 on the
    // last frame.
    const float step = (target - gain) / static_cast<float>(frames);
    std::size_t pos = s.position;
    int i = 0;
    while (i < frames) {
        // A looping clip of 300 samples in a 512-frame chunk runs 300 samples, wraps, runs 212
        // more and leaves the position at 212.
        if (pos >= size) {
            if (!s.loop) {
                s.finished = true;
                break;
            }
            pos = 0;
        }
        // A run of samples up to the chunk's end or the clip's, whichever comes first.
        const int n = static_cast<int>(std::min(static_cast<std::size_t>(frames - i), size - pos));
        if (acc) {
            const float* from = data.data() + pos;
            float* into = acc + i;
            for (int k = 0; k < n; ++k) {
                gain += step;
                into[k] += from[k] * gain;
            }
        }
        pos += static_cast<std::size_t>(n);
        i += n;
    }
    s.position = pos;
    // Stored as the exact target, so rounding in the added steps does not carry over into the next
    // chunk.
    s.gain = target;
    // Checked here too, so a clip whose last sample falls on the chunk's end finishes now and not
    // one chunk later.
    if (s.stopping || (!s.loop && pos >= size)) s.finished = true;
}

void Mixer::advance(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunk);
        // Nothing is mixed, so the game's table is stepped in place under one short lock.
        std::lock_guard g(lock_);
        for (Slot& s : slots_) runVoice(s, master_, nullptr, n);
        frames -= n;
    }
}

void Mixer::mixChunk(float* out, int frames, int channels) {
    float master;
    {
        std::lock_guard g(lock_);
        // The copy lets the game side change slots while the voices are being rendered.
        local_ = slots_;
        master = master_;
    }
    std::fill_n(acc_.begin(), frames, 0.0f);
    for (Slot& s : local_) runVoice(s, master, acc_.data(), frames);
    {
        // Only positions and progress go back, and only to slots the game has not reused meanwhile.
        std::lock_guard g(lock_);
        for (int i = 0; i < kMaxVoices; ++i) {
            Slot& shared = slots_[i];
            const Slot& mine = local_[i];
            // If the slot held voice 10 when copied and play() has since put voice 70 there, the
            // ids differ and 70 keeps its fresh start. Pause, stop and gain changes made meanwhile
            // also survive, as those fields are not written back.
            if (mine.id == 0 || shared.id != mine.id) continue;
            shared.position = mine.position;
            shared.gain = mine.gain;
            shared.finished = mine.finished;
        }
    }
    // The knee works on the sum of the voices, so a mix that stays within 0.9 passes unchanged.
    for (int i = 0; i < frames; ++i) {
        const float v = softClip(acc_[i]);
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
}

}  // namespace engine
