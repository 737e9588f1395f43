#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The closed range a number read from data must lie in. Every number read is finite and, unless
// its reader names a narrower range, from -1000000 to 1000000 (whole numbers as well), so that no
// value from a file overflows a float or an int on its way in.
struct DataRange {
    double min;
    double max;
};
inline constexpr DataRange kAnyDataNumber{-1e6, 1e6};

// Read access to one JSON object of a data file (assets/tuning/*.json, assets/arenas/*.json).
// Every getter names "file: member a.b.c" in the DataError it throws, so a broken value is found at once.
class DataNode {
public:
    DataNode(const nlohmann::json& node, std::string file, std::string path)
        : node_(&node), file_(std::move(file)), path_(std::move(path)) {}

    bool has(const char* key) const { return node_->is_object() && node_->contains(key); }
    DataNode child(const char* key) const;
    std::vector<DataNode> array(const char* key) const;
    std::vector<DataNode> items() const;  // this node as an array
    float number(const char* key, DataRange range = kAnyDataNumber) const;
    float number(const char* key, float fallback, DataRange range = kAnyDataNumber) const;
    int integer(const char* key, DataRange range = kAnyDataNumber) const;
    int integer(const char* key, int fallback, DataRange range = kAnyDataNumber) const;
    bool boolean(const char* key, bool fallback) const;
    std::string text(const char* key) const;
    std::string text(const char* key, const std::string& fallback) const;
    engine::Vec2 vec2(const char* key) const;
    engine::Vec2 vec2(const char* key, engine::Vec2 fallback, DataRange range = kAnyDataNumber) const;
    engine::Color color(const char* key) const;  // [r,g,b] or [r,g,b,a], 0..1, or "#rrggbb[aa]"
    engine::Color color(const char* key, engine::Color fallback) const;
    // At most maxPoints points, each coordinate within range.
    std::vector<engine::Vec2> points(const char* key, DataRange range = kAnyDataNumber,
                                     std::size_t maxPoints = 1024) const;

    const nlohmann::json& raw() const { return *node_; }
    const std::string& file() const { return file_; }
    std::string where(const char* key) const;
    [[noreturn]] void fail(const char* key, const std::string& what) const;

private:
    const nlohmann::json& at(const char* key) const;
    engine::Vec2 requiredVec2(const char* key, DataRange range) const;
    float inRange(const char* key, const nlohmann::json& v, DataRange range, const char* shape) const;
    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
};

// Data files are parsed once and kept; a malformed file throws engine::DataError.
class DataFiles {
public:
    // relative to the asset folder, e.g. "tuning/fighter.json"
    static DataNode load(const std::string& relative);
    // Parses text as that file and keeps it in the file's place until clearCache (checks of a
    // file's text that is not in the asset folder, such as the fuzz targets).
    static DataNode loadText(const std::string& relative, std::string_view text);
    static void clearCache();
};

}  // namespace game
