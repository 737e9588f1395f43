/*
 * Typed, checked reading of JSON data files. DataFiles parses a file on first use and keeps the
 * document in a process-wide map; the DataNode it returns is only a pointer into that document
 * plus the file name and the path walked so far. Getters reach a member through at(), check its
 * kind and range, and report trouble through fail(), so an error carries the full path. Nodes own
 * no JSON, so they must not outlive the cached document they point into.
 */
#include "game/prefabs/tuning.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/core/assets.h"
#include "engine/core/data_json.h"

namespace game {

// For file "tuning/stunt_vehicles.json", path "vehicles[2]" and key "name" this gives
// "tuning/stunt_vehicles.json: member vehicles[2].name". At the root the path is empty and the key
// stands alone, without a leading dot.
std::string DataNode::where(const char* key) const {
    std::string member = path_.empty() ? std::string(key) : path_ + "." + key;
    return file_ + ": member " + member;
}

void DataNode::fail(const char* key, const std::string& what) const { throw engine::DataError(where(key) + " " + what); }

// The getters that take a key look it up here, so a missing member and a node that is not an
// object are reported the same way everywhere. The reference points into the parsed document, not
// to a copy.
const nlohmann::json& DataNode::at(const char* key) const {
    if (!node_->is_object()) throw engine::DataError(file_ + ": member " + (path_.empty() ? "(root)" : path_) + " must be an object");
    auto it = node_->find(key);
    if (it == node_->end()) fail(key, "is missing");
    return *it;
}

DataNode DataNode::child(const char* key) const {
    const auto& v = at(key);
    if (!v.is_object()) fail(key, "must be an object");
    return DataNode(v, file_, path_.empty() ? key : path_ + "." + key);
}

// Only the array itself is checked. An element of the wrong kind is noticed when a getter is
// called on its node, and the index in the path, as in "wheels[1]", then tells which one it was.
std::vector<DataNode> DataNode::array(const char* key) const {
    const auto& v = at(key);
    if (!v.is_array()) fail(key, "must be an array");
    std::vector<DataNode> out;
    const std::string base = path_.empty() ? key : path_ + "." + key;
    for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], file_, base + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<DataNode> DataNode::items() const {
    if (!node_->is_array()) throw engine::DataError(file_ + ": member " + path_ + " must be an array");
    std::vector<DataNode> out;
    for (std::size_t i = 0; i < node_->size(); ++i)
        out.emplace_back((*node_)[i], file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

namespace {

// Whole numbers print without an exponent, so the limit 1e6 reads "1000000" where %g alone would
// give "1e+06"; 0.05 still prints as "0.05".
std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) && std::fabs(v) < 1e15 ? "%.0f" : "%g", v);
    return buf;
}

std::string rangeText(DataRange r) { return "from " + numberText(r.min) + " to " + numberText(r.max); }

}  // namespace

// Checks one number inside a larger value, with `shape` describing the whole value in the message.
// The 0 stands in for a non-number because get<double>() on one would throw the JSON library's own
// exception instead of a DataError.
float DataNode::inRange(const char* key, const nlohmann::json& v, DataRange range, const char* shape) const {
    const double d = v.is_number() ? v.get<double>() : 0;
    // NaN fails both comparisons.
    if (!v.is_number() || !(d >= range.min && d <= range.max))
        fail(key, std::string("must be ") + shape + " with numbers " + rangeText(range));
    return static_cast<float>(d);
}

float DataNode::number(const char* key, DataRange range) const {
    const auto& v = at(key);
    if (!v.is_number()) fail(key, "must be a number");
    const double d = v.get<double>();
    if (!(d >= range.min && d <= range.max)) fail(key, "must be a number " + rangeText(range));
    return static_cast<float>(d);
}

// The fallback covers only an absent key. A member that is present but null, of the wrong kind or
// out of range still throws, and the fallback itself is not checked against the range.
float DataNode::number(const char* key, float fallback, DataRange range) const {
    return has(key) ? number(key, range) : fallback;
}

int DataNode::integer(const char* key, DataRange range) const {
    const auto& v = at(key);
    // A value written as 3.0 is stored as floating point and is refused here, even though it has
    // no fraction.
    if (!v.is_number_integer()) fail(key, "must be a whole number");
    // Compared before narrowing: 4294967300 must not become 4.
    const bool inside = v.is_number_unsigned()
                            ? static_cast<double>(v.get<std::uint64_t>()) >= range.min &&
                                  static_cast<double>(v.get<std::uint64_t>()) <= range.max
                            : static_cast<double>(v.get<std::int64_t>()) >= range.min &&
                                  static_cast<double>(v.get<std::int64_t>()) <= range.max;
    if (!inside) fail(key, "must be a whole number " + rangeText(range));
    // The narrowing relies on the range check above, so a range passed by a caller must itself fit
    // in an int.
    return static_cast<int>(v.get<std::int64_t>());
}

int DataNode::integer(const char* key, int fallback, DataRange range) const {
    return has(key) ? integer(key, range) : fallback;
}

bool DataNode::boolean(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    const auto& v = at(key);
    if (!v.is_boolean()) fail(key, "must be true or false");
    return v.get<bool>();
}

std::string DataNode::text(const char* key) const {
    const auto& v = at(key);
    if (!v.is_string()) fail(key, "must be a string");
    return v.get<std::string>();
}

std::string DataNode::text(const char* key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
}

engine::Vec2 DataNode::requiredVec2(const char* key, DataRange range) const {
    const auto& v = at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail(key, "must be [x, y]");
    return {inRange(key, v[0], range, "[x, y]"), inRange(key, v[1], range, "[x, y]")};
}

engine::Vec2 DataNode::vec2(const char* key) const { return requiredVec2(key, kAnyDataNumber); }

engine::Vec2 DataNode::vec2(const char* key, engine::Vec2 fallback, DataRange range) const {
    return has(key) ? requiredVec2(key, range) : fallback;
}



namespace {

// Accepts "#rrggbb" and "#rrggbbaa": "#ff8000" gives r = 1, g = 128/255 = 0.502, b = 0 and alpha
// 1. On false `out` may already be partly written, so the caller must not use it.
bool parseHexColor(const std::string& s, engine::Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto byte = [&](std::size_t i, float& v) {
        try {
            std::size_t used = 0;
            int b = std::stoi(s.substr(i, 2), &used, 16);
            // stoi stops quietly at the first character that is not a hex digit, so "1g" would
            // pass as 1 without this count; "g1" makes it throw, which the catch turns into false.
            if (used != 2) return false;
            v = static_cast<float>(b) / 255.0f;
            return true;
        } catch (...) {
            return false;
        }
    };
    out.a = 1;
    return byte(1, out.r) && byte(3, out.g) && byte(5, out.b) && (s.size() == 7 || byte(7, out.a));
}

}  // namespace

engine::Color DataNode::color(const char* key) const {
    const auto& v = at(key);
    engine::Color c;
    if (v.is_string() && parseHexColor(v.get<std::string>(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so an array of three components gives an opaque colour.
        float f[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) fail(key, "must hold numbers");
            f[i] = inRange(key, v[i], {0, 1}, "a colour [r, g, b(, a)]");
        }
        return {f[0], f[1], f[2], f[3]};
    }
    // Reached by a string that did not parse as well as by any other kind of value. fail() never
    // returns, which is why no return follows.
    fail(key, "must be a colour: [r, g, b(, a)] from 0 to 1 or \"#rrggbb\"");
}

engine::Color DataNode::color(const char* key, engine::Color fallback) const {
    return has(key) ? color(key) : fallback;
}

std::vector<engine::Vec2> DataNode::points(const char* key, DataRange range, std::size_t maxPoints) const {
    const auto& v = at(key);
    if (!v.is_array()) fail(key, "must be an array of [x, y] points");
    // The size is checked before the loop, so an oversized array is refused before its points are
    // converted. An empty array is accepted; a caller that needs an exact count checks it itself.
    if (v.size() > maxPoints) fail(key, "must hold at most " + std::to_string(maxPoints) + " points");
    std::vector<engine::Vec2> out;
    for (const auto& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            fail(key, "must be an array of [x, y] points");
        out.push_back({inRange(key, p[0], range, "[x, y] points"), inRange(key, p[1], range, "[x, y] points")});
    }
    return out;
}

namespace {

// Each document sits in its own heap allocation, so adding further files leaves the nodes already
// handed out valid.
std::map<std::string, std::unique_ptr<nlohmann::json>>& cache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>> c;
    return c;
}

}  // namespace

DataNode DataFiles::load(const std::string& relative) {
    auto& c = cache();
    auto it = c.find(relative);
    if (it == c.end()) {
        // Parsing comes before the insertion, so a file that throws leaves no entry behind and the
        // next load tries again.
        auto doc = std::make_unique<nlohmann::json>(engine::loadDataJson(engine::assetPath(relative), relative));
        it = c.emplace(relative, std::move(doc)).first;
    }
    return DataNode(*it->second, relative, "");
}

DataNode DataFiles::loadText(const std::string& relative, std::string_view text) {
    auto doc = std::make_unique<nlohmann::json>(engine::parseDataJson(text, relative));
    // The text is already parsed by now, so a malformed one leaves the earlier entry alone.
    // Replacing the slot destroys the previous document, and nodes still pointing into it must not
    // be used afterwards.
    auto& slot = cache()[relative];
    slot = std::move(doc);
    return DataNode(*slot, relative, "");
}

// Destroys every document, so every DataNode obtained earlier is dangling after this call.
void DataFiles::clearCache() { cache().clear(); }

}  // namespace game
