/*
 * Turns a JSON array of timed input events into an InputScript, checking values before they are
 * stored. loadInputScript reads the text and hands it to parseInputScript, which runs parseEvent
 * over the elements in order. The small readers throw BadMember at the first bad value, with a
 * path that grows on the way down. parseInputScript catches it and returns a message in place of
 * the script, so a partly read script never gets out.
 */
#include "app/input_script.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/data_json.h"

namespace app {
namespace {

using nlohmann::json;

// Thrown by the readers and caught in parseInputScript. It does not derive from std::exception, so
// a handler for that type would miss it if a reader ran outside that try block.
struct BadMember {
    std::string member;
    std::string what;
};

// The result refers into obj, so it is valid only while the document lives. Callers test is_object
// first, since contains is false for a non-object and would report a missing key instead.
const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) throw BadMember{where + "." + key, "is missing"};
    return obj.at(key);
}

// Ranges of the script's numbers. Finger 9 is the one taps use, so scripts get 0 to 8.
constexpr long kMaxStep = 1'000'000'000;
constexpr double kMaxTime = 1e7;
constexpr int kMaxFingerId = 8;
constexpr double kMaxPixel = 100000;
constexpr double kMaxNotches = 1000;

// std::to_string gives six decimals, so 0.5 arrives as 0.500000 and leaves as 0.5. For 100000 the
// zeros are cut back to the point, which then goes too; the point protects the zeros before it.
std::string numberText(double v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// A finite number from lo to hi; NaN and infinities fail the comparison.
double numberIn(const json& v, double lo, double hi, const std::string& where, const char* what) {
    // A non-number becomes 0 here, which may lie in range, so the next line tests the type again.
    const double d = v.is_number() ? v.get<double>() : 0;
    if (!v.is_number() || !(d >= lo && d <= hi))
        throw BadMember{where, std::string("must be ") + what + " from " + numberText(lo) + " to " + numberText(hi)};
    return d;
}

float number(const json& obj, const char* key, const std::string& where, double lo, double hi) {
    return static_cast<float>(numberIn(member(obj, key, where), lo, hi, where + "." + key, "a number"));
}

// The JSON library holds 3 as unsigned, -3 as signed and 3.0 as floating point, so 3.0 is refused.
// The unsigned branch does not compare with lo, which is enough because both callers pass 0; a
// positive lo would need a test there.
long wholeNumber(const json& v, long lo, long hi, const std::string& where) {
    // Compared before narrowing, so that 4294967296 is not read as 0.
    const bool inside = v.is_number_unsigned()   ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                        : v.is_number_integer() ? v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi
                                                : false;
    if (!inside)
        throw BadMember{where, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    return static_cast<long>(v.get<std::int64_t>());
}

std::string text(const json& obj, const char* key, const std::string& where) {
    const json& v = member(obj, key, where);
    if (!v.is_string()) throw BadMember{where + "." + key, "must be a string"};
    return v.get<std::string>();
}

std::string indexMember(std::size_t i) {
    std::string where = "[";
    where += std::to_string(i);
    where += ']';
    return where;
}

InputEvent parseEvent(const json& e, const std::string& where) {
    if (!e.is_object()) throw BadMember{where, "must be an object"};
    InputEvent ev;
    // With both given, step wins and time is neither read nor checked, so an event leaves here
    // with exactly one of them set.
    if (e.contains("step")) {
        ev.step = wholeNumber(e["step"], 0, kMaxStep, where + ".step");
    } else if (e.contains("time")) {
        ev.time = numberIn(e["time"], 0, kMaxTime, where + ".time", "a number of seconds");
    } else {
        throw BadMember{where, "needs a step or a time"};
    }
    // Counts the kinds present. Two in one event would overwrite each other's kind and shared
    // fields such as x and y, so the test at the end rejects that, as it does an event with none.
    int kinds = 0;
    if (e.contains("touch")) {
        ++kinds;
        const json& t = e["touch"];
        const std::string w = where + ".touch";
        if (!t.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Touch;
        ev.fingerId = static_cast<int>(wholeNumber(member(t, "id", w), 0, kMaxFingerId, w + ".id"));
        ev.phase = text(t, "phase", w);
        if (ev.phase != "began" && ev.phase != "moved" && ev.phase != "ended")
            throw BadMember{w + ".phase", "must be began, moved or ended"};
        ev.x = number(t, "x", w, -kMaxPixel, kMaxPixel);
        ev.y = number(t, "y", w, -kMaxPixel, kMaxPixel);
    }
    if (e.contains("key")) {
        ++kinds;
        const json& k = e["key"];
        const std::string w = where + ".key";
        if (!k.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Key;
        ev.keyName = text(k, "name", w);
        const json& d = member(k, "down", w);
        if (!d.is_boolean()) throw BadMember{w + ".down", "must be true or false"};
        ev.down = d.get<bool>();
    }
    if (e.contains("stick")) {
        ++kinds;
        const json& s = e["stick"];
        const std::string w = where + ".stick";
        if (!s.is_object()) throw BadMember{w, "must be an object"};
        ev.side = text(s, "side", w);
        if (ev.side != "left" && ev.side != "right") throw BadMember{w + ".side", "must be left or right"};
        if (s.contains("release")) {
            if (!s["release"].is_boolean()) throw BadMember{w + ".release", "must be true or false"};
            ev.kind = InputEvent::Kind::StickRelease;
        } else {
            ev.kind = InputEvent::Kind::Stick;
            // The limits hold per axis, so (1, 1) passes although its length is about 1.41.
            ev.x = number(s, "x", w, -1, 1);
            ev.y = number(s, "y", w, -1, 1);
        }
    }
    if (e.contains("tap")) {
        ++kinds;
        const json& t = e["tap"];
        const std::string w = where + ".tap";
        if (!t.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Tap;
        // When a name is present the tag is not read, and tapTag stays empty.
        if (t.contains("name")) ev.tapName = text(t, "name", w);
        else if (t.contains("tag")) ev.tapTag = text(t, "tag", w);
        else throw BadMember{w, "needs a name or a tag"};
    }
    if (e.contains("scroll")) {
        ++kinds;
        const json& t = e["scroll"];
        const std::string w = where + ".scroll";
        if (!t.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Scroll;
        ev.x = number(t, "x", w, -kMaxPixel, kMaxPixel);
        ev.y = number(t, "y", w, -kMaxPixel, kMaxPixel);
        ev.dx = t.contains("dx") ? number(t, "dx", w, -kMaxNotches, kMaxNotches) : 0;
        ev.dy = t.contains("dy") ? number(t, "dy", w, -kMaxNotches, kMaxNotches) : 0;
    }
    if (kinds != 1) throw BadMember{where, "needs exactly one of touch, key, stick, tap or scroll"};
    return ev;
}

}  // namespace

std::optional<InputScript> parseInputScript(const std::string& textIn, const std::string& fileName,
                                            std::string& error) {
    json doc;
    try {
        doc = engine::parseDataJson(textIn, fileName);
    } catch (const engine::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = fileName + ": must be a JSON array of events";
        return std::nullopt;
    }
    InputScript script;
    try {
        // A finger id of 9 in the third event builds the path [2], then [2].touch, then
        // [2].touch.id, and the message says it must be a whole number from 0 to 8. An empty array
        // gives a script without events.
        for (std::size_t i = 0; i < doc.size(); ++i)
            script.events.push_back(parseEvent(doc[i], indexMember(i)));
    } catch (const BadMember& b) {
        error = fileName + ": member " + b.member + " " + b.what;
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    std::string text;
    try {
        text = engine::readTextFile(path);
    } catch (const engine::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
    return parseInputScript(text, path, error);
}

}  // namespace app
