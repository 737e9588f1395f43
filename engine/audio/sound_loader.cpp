/*
 * Turns sound JSON text into checked SoundParams records keyed by name, throwing DataError at the
 * first problem. Data flows from parse through sound into voice and track, each of which takes a
 * JSON node plus the dotted path leading to it, so a failure deep inside can name its exact place.
 * These levels first insist on an object and refuse unknown members, then read each member with
 * its default and range. The reader keeps no state beyond a reference to the file name.
 */
#include "engine/audio/sound_loader.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/core/assets.h"
#include "engine/core/data_json.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the file name and builds "<file>: <path>: <problem>" errors.
struct Reader {
    // A reference, not a copy: the string must outlive the Reader. In parse both last for the
    // whole call.
    const std::string& file;

    // Being noreturn lets functions such as pitch and waveform end in a call to it without a
    // return value.
    [[noreturn]] void fail(const std::string& path, const std::string& problem) const {
        throw DataError(file + ": " + path + ": " + problem);
    }

    // An empty path stands for the top level and adds no leading dot: "" and "sounds" give
    // "sounds", while "sounds.jump" and "bpm" give "sounds.jump.bpm".
    static std::string member(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    void requireObject(const Json& j, const std::string& path) const {
        if (!j.is_object()) fail(path, "must be an object");
    }

    // The list has to name each member its caller reads, or a file using that member is refused
    // before the value is looked at.
    void allowOnly(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            bool known = false;
            for (std::string_view a : allowed) known = known || a == key;
            if (!known) fail(member(path, key), "unknown member");
        }
    }

    // A missing member yields the fallback as it is, without a range check.
    float number(const Json& obj, const std::string& path, const char* key, float fallback, float lo, float hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        const std::string where = member(path, key);
        if (!it->is_number()) fail(where, "must be a number");
        double v = it->get<double>();
        // The negated form also refuses NaN, for which both comparisons are false.
        if (!(v >= lo && v <= hi)) {
            std::ostringstream os;
            os << "must be between " << lo << " and " << hi << " (is " << v << ")";
            fail(where, os.str());
        }
        return static_cast<float>(v);
    }

    // A pitch: Hz or a note name.
    float pitch(const Json& j, const std::string& where) const {
        if (j.is_number()) {
            double v = j.get<double>();
            // Zero is refused because the slide in Synth::addVoice works with the ratio of the two
            // pitches, which needs both above 0.
            if (!(v > 0 && v <= 22050)) fail(where, "must be above 0 and at most 22050 Hz");
            return static_cast<float>(v);
        }
        if (j.is_string()) {
            // Note names need no upper limit of their own: the highest one accepted, B#9, is about
            // 16744 Hz.
            if (auto f = Synth::noteFrequency(j.get<std::string>())) return *f;
            fail(where, "unknown note \"" + j.get<std::string>() + "\"");
        }
        fail(where, "must be a frequency in Hz or a note name");
    }

    bool boolean(const Json& obj, const std::string& path, const char* key, bool fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) fail(member(path, key), "must be true or false");
        return it->get<bool>();
    }

    Waveform waveform(const Json& obj, const std::string& path) const {
        auto it = obj.find("wave");
        if (it == obj.end()) return Waveform::Sine;
        const std::string where = member(path, "wave");
        if (!it->is_string()) fail(where, "must be a string");
        const std::string w = it->get<std::string>();
        if (w == "sine") return Waveform::Sine;
        if (w == "square") return Waveform::Square;
        if (w == "triangle") return Waveform::Triangle;
        if (w == "saw") return Waveform::Saw;
        if (w == "noise") return Waveform::Noise;
        fail(where, "unknown waveform \"" + w + "\" (sine, square, triangle, saw or noise)");
    }

    // The members shared by voices and instruments.
    void voiceBody(const Json& j, const std::string& path, VoiceParams& v) const {
        // Apart from the waveform, each fallback is the field's current value, so the defaults
        // live in VoiceParams and an absent member leaves its field alone.
        v.wave = waveform(j, path);
        v.attack = number(j, path, "attack", v.attack, 0, 60);
        v.decay = number(j, path, "decay", v.decay, 0, 60);
        v.sustain = number(j, path, "sustain", v.sustain, 0, 1);
        v.release = number(j, path, "release", v.release, 0, 60);
        v.vibratoRate = number(j, path, "vibratoRate", v.vibratoRate, 0, 100);
        v.vibratoDepth = number(j, path, "vibratoDepth", v.vibratoDepth, 0, 12);
        v.noise = number(j, path, "noise", v.noise, 0, 1);
        v.lowPass = number(j, path, "lowPass", v.lowPass, 0, 1);
        v.duty = number(j, path, "duty", v.duty, 0.05f, 0.95f);
        v.volume = number(j, path, "volume", v.volume, 0, 2);
    }

    VoiceParams voice(const Json& j, const std::string& path) const {
        requireObject(j, path);
        allowOnly(j, path,
                  {"wave", "freq", "freqEnd", "delay", "duration", "attack", "decay", "sustain", "release",
                   "vibratoRate", "vibratoDepth", "noise", "lowPass", "duty", "volume"});
        VoiceParams v;
        voiceBody(j, path, v);
        auto f = j.find("freq");
        if (f == j.end()) fail(member(path, "freq"), "is required");
        v.freq = pitch(*f, member(path, "freq"));
        auto fe = j.find("freqEnd");
        // Without "freqEnd" the end has to copy the start pitch; the struct's default of 440 would
        // make the voice slide towards A4.
        v.freqEnd = fe == j.end() ? v.freq : pitch(*fe, member(path, "freqEnd"));
        v.delay = number(j, path, "delay", v.delay, 0, 600);
        v.duration = number(j, path, "duration", v.duration, 0, 600);
        return v;
    }

    // Pitch and timing members are refused as unknown here, since Synth::render overwrites those
    // fields for each note.
    VoiceParams instrument(const Json& j, const std::string& path) const {
        requireObject(j, path);
        allowOnly(j, path,
                  {"wave", "attack", "decay", "sustain", "release", "vibratoRate", "vibratoDepth", "noise", "lowPass",
                   "duty", "volume"});
        VoiceParams v;
        voiceBody(j, path, v);
        return v;
    }

    // Splits on whitespace and appends to `out`, so several strings build one sequence. "C5:0.5 -
    // G5:2" adds half a beat of C5, one beat of rest and two beats of G5. Blank text adds nothing;
    // track checks the combined result.
    void notesFrom(const std::string& text, const std::string& where, std::vector<Note>& out) const {
        std::istringstream in(text);
        std::string token;
        while (in >> token) {
            const auto colon = token.find(':');
            // With no colon, npos makes substr take the whole token, and n.beats keeps its default
            // of 1.
            const std::string name = token.substr(0, colon);
            Note n;
            if (colon != std::string::npos) {
                const char* b = token.data() + colon + 1;
                const char* e = token.data() + token.size();
                auto [ptr, ec] = std::from_chars(b, e, n.beats);
                // The parse must end exactly at the token's end, so "C5:2x" and "C5:" both fail.
                // from_chars also reads "nan" and "inf"; the negated range test refuses them.
                if (ec != std::errc() || ptr != e || !(n.beats > 0 && n.beats <= 1024))
                    fail(where, "bad length in note \"" + token + "\" (beats must be a number above 0)");
            }
            // Frequency 0 marks a rest: render plays nothing for it but still advances the time by
            // its beats.
            if (name == "-") n.freq = 0;
            else if (auto f = Synth::noteFrequency(name)) n.freq = *f;
            else fail(where, "unknown note \"" + token + "\"");
            out.push_back(n);
        }
    }

    TrackParams track(const Json& j, const std::string& path, float defaultBpm) const {
        requireObject(j, path);
        allowOnly(j, path, {"instrument", "notes", "bpm", "gate", "slide", "delay", "repeat"});
        TrackParams t;
        if (auto it = j.find("instrument"); it != j.end()) t.instrument = instrument(*it, member(path, "instrument"));
        auto notes = j.find("notes");
        const std::string where = member(path, "notes");
        if (notes == j.end()) fail(where, "is required");
        if (notes->is_string()) {
            notesFrom(notes->get<std::string>(), where, t.notes);
        } else if (notes->is_array()) {
            // The index goes into the path, so a bad token in the third string is reported at
            // notes[2].
            for (std::size_t i = 0; i < notes->size(); ++i) {
                const std::string at = where + "[" + std::to_string(i) + "]";
                if (!(*notes)[i].is_string()) fail(at, "must be a string of notes");
                notesFrom((*notes)[i].get<std::string>(), at, t.notes);
            }
        } else {
            fail(where, "must be a string of notes or an array of them");
        }
        // Tested on the combined list, so an empty string in the array is accepted if another one
        // holds a token. Rests count as notes here.
        if (t.notes.empty()) fail(where, "has no notes");
        t.bpm = number(j, path, "bpm", defaultBpm, 1, 2000);
        t.gate = number(j, path, "gate", t.gate, 0, 1);
        t.slide = number(j, path, "slide", t.slide, -48, 48);
        t.delay = number(j, path, "delay", t.delay, 0, 600);
        auto rep = j.find("repeat");
        if (rep != j.end()) {
            // The type test comes first, so get is reached only for integers; 2.0 is stored as a
            // float and refused.
            if (!rep->is_number_integer() || rep->get<long long>() < 1 || rep->get<long long>() > 256)
                fail(member(path, "repeat"), "must be a whole number from 1 to 256");
            t.repeat = static_cast<int>(rep->get<long long>());
        }
        return t;
    }

    SoundParams sound(const Json& j, const std::string& path) const {
        requireObject(j, path);
        allowOnly(j, path, {"voices", "tracks", "volume", "loop", "length", "bpm", "seed"});
        SoundParams s;
        s.volume = number(j, path, "volume", s.volume, 0, 2);
        s.loop = boolean(j, path, "loop", false);
        s.length = number(j, path, "length", 0, 0, 600);
        // number lets 0 through because 0 is also the fallback meaning "work it out". The presence
        // test tells a written 0, which is an error, from an absent member.
        if (j.contains("length") && s.length <= 0) fail(member(path, "length"), "must be above 0");
        // Read before the tracks, which take it as their default tempo.
        const float bpm = number(j, path, "bpm", 120, 1, 2000);
        if (auto it = j.find("seed"); it != j.end()) {
            // Negative and fractional values are not stored as unsigned, so they fail here. A
            // written 0 passes but acts like an absent seed, since render then hashes the name.
            if (!it->is_number_unsigned() || it->get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max())
                fail(member(path, "seed"), "must be a whole number from 0 to 4294967295");
            s.seed = static_cast<std::uint32_t>(it->get<unsigned long long>());
        }
        // An absent list is accepted and leaves its vector empty. Each element is handed on with
        // an indexed path such as "sounds.jump.voices[0]".
        auto list = [&](const char* key, auto&& each) {
            auto it = j.find(key);
            if (it == j.end()) return;
            const std::string where = member(path, key);
            if (!it->is_array()) fail(where, "must be an array");
            for (std::size_t i = 0; i < it->size(); ++i) each((*it)[i], where + "[" + std::to_string(i) + "]");
        };
        list("voices", [&](const Json& v, const std::string& at) { s.voices.push_back(voice(v, at)); });
        list("tracks", [&](const Json& t, const std::string& at) { s.tracks.push_back(track(t, at, bpm)); });
        if (s.voices.empty() && s.tracks.empty()) fail(path, "needs at least one of \"voices\" or \"tracks\"");
        // Has to run last, as soundLength reads the length, loop flag, voices and tracks. A
        // looping sound whose only voice has delay 0 and duration 0 ends here, even if that voice
        // has a release.
        if (Synth::soundLength(s) <= 0) fail(path, "is silent: its length is 0 seconds");
        return s;
    }
};

}  // namespace

SoundLoader::Sounds SoundLoader::parse(std::string_view text, const std::string& fileName) {
    const Json root = parseDataJson(text, fileName);
    Reader r{fileName};
    if (!root.is_object()) r.fail("(top level)", "must be an object with a \"sounds\" member");
    r.allowOnly(root, "", {"sounds"});
    auto sounds = root.find("sounds");
    if (sounds == root.end()) r.fail("sounds", "is required");
    r.requireObject(*sounds, "sounds");
    Sounds out;
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        if (it.key().empty()) r.fail("sounds", "a sound needs a name");
        // Skipped before its value is read, so a note for the reader may hold any kind of JSON.
        if (it.key()[0] == '_') continue;
        // An error in one sound throws out of parse, so the caller gets either the complete map or
        // nothing.
        out.emplace(it.key(), r.sound(it.value(), "sounds." + it.key()));
    }
    return out;
}

// The path serves both to open the file and to label errors, and a failed read surfaces as
// DataError too.
SoundLoader::Sounds SoundLoader::load(const std::string& path) {
    return parse(readTextFile(path), path);
}

}  // namespace engine
