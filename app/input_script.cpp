#include "app/input_script.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {
namespace {

using nlohmann::json;

struct BadMember {
    std::string member;
    std::string what;
};

const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) throw BadMember{where + "." + key, "is missing"};
    return obj.at(key);
}

float number(const json& obj, const char* key, const std::string& where) {
    const json& v = member(obj, key, where);
    if (!v.is_number()) throw BadMember{where + "." + key, "must be a number"};
    return v.get<float>();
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
    if (e.contains("step")) {
        if (!e["step"].is_number_integer() || e["step"].get<long>() < 0)
            throw BadMember{where + ".step", "must be a whole number of at least 0"};
        ev.step = e["step"].get<long>();
    } else if (e.contains("time")) {
        if (!e["time"].is_number() || e["time"].get<double>() < 0)
            throw BadMember{where + ".time", "must be a number of seconds of at least 0"};
        ev.time = e["time"].get<double>();
    } else {
        throw BadMember{where, "needs a step or a time"};
    }
    int kinds = 0;
    if (e.contains("touch")) {
        ++kinds;
        const json& t = e["touch"];
        const std::string w = where + ".touch";
        if (!t.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Touch;
        ev.fingerId = static_cast<int>(number(t, "id", w));
        ev.phase = text(t, "phase", w);
        if (ev.phase != "began" && ev.phase != "moved" && ev.phase != "ended")
            throw BadMember{w + ".phase", "must be began, moved or ended"};
        ev.x = number(t, "x", w);
        ev.y = number(t, "y", w);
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
            ev.x = number(s, "x", w);
            ev.y = number(s, "y", w);
        }
    }
    if (e.contains("tap")) {
        ++kinds;
        const json& t = e["tap"];
        const std::string w = where + ".tap";
        if (!t.is_object()) throw BadMember{w, "must be an object"};
        ev.kind = InputEvent::Kind::Tap;
        if (t.contains("name")) ev.tapName = text(t, "name", w);
        else if (t.contains("tag")) ev.tapTag = text(t, "tag", w);
        else throw BadMember{w, "needs a name or a tag"};
    }
    if (kinds != 1) throw BadMember{where, "needs exactly one of touch, key, stick or tap"};
    return ev;
}

}  // namespace

std::optional<InputScript> parseInputScript(const std::string& textIn, const std::string& fileName,
                                            std::string& error) {
    json doc;
    try {
        doc = json::parse(textIn);
    } catch (const json::parse_error& e) {
        error = fileName + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = fileName + ": must be a JSON array of events";
        return std::nullopt;
    }
    InputScript script;
    try {
        for (std::size_t i = 0; i < doc.size(); ++i)
            script.events.push_back(parseEvent(doc[i], indexMember(i)));
    } catch (const BadMember& b) {
        error = fileName + ": member " + b.member + " " + b.what;
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseInputScript(buffer.str(), path, error);
}

}  // namespace app
