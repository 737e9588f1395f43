/*
 * Turns key descriptions into reads and writes on the current settings store, and builds the names
 * of run-time keys from patterns. The key's type selects the overload, and with it the stored kind
 * and the source of the default: the key itself, the caller, or none for keys tested by presence.
 * Writes go to the store at once, but reach the saved settings only through saveSettings.
 */
#include "game/economy/saved_keys.h"

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {

// Looked up on every call instead of being kept, so the accessors follow whichever store is
// current.
engine::SettingsStore& store() { return engine::SettingsStore::current(); }

// For example prefix "VideoRW", middle "3" and suffix "Number" give "VideoRW3Number".
std::string build(const KeyPattern& pattern, std::string_view middle) {
    std::string name;
    name.reserve(pattern.prefix.size() + middle.size() + pattern.suffix.size());
    name.append(pattern.prefix).append(middle).append(pattern.suffix);
    return name;
}

// Copies the pattern's fallback into the key, so readers need not know the pattern.
BuiltIntKey builtKey(const KeyPattern& pattern, std::string_view middle) {
    return {build(pattern, middle), pattern.fallback};
}

BuiltIntKey builtKey(const KeyPattern& pattern, int number) { return builtKey(pattern, std::to_string(number)); }

}  // namespace

BuiltIntKey unlockedKey(std::string_view id) { return builtKey(keys::unlocked, id); }
// Takes only the name: the pattern's fallback is dropped, and the reader must pass the value it
// drew.
DrawnIntKey videoNumKey(std::string_view id) { return {build(keys::videoNum, id)}; }
BuiltIntKey currentVideoNumKey(std::string_view id) { return builtKey(keys::currentVideoNum, id); }
DrawnIntKey videoUnlockKey(std::string_view levelName) { return {build(keys::videoUnlock, levelName)}; }
BuiltIntKey currentVideoUnlockKey(std::string_view levelName) {
    return builtKey(keys::currentVideoUnlock, levelName);
}
BuiltIntKey avatarKey(int number) { return builtKey(keys::avatar, number); }
BuiltIntKey levelKey(int number) { return builtKey(keys::level, number); }
// The number leads here: level 12 is stored under "12BESTSCORE".
BuiltIntKey bestScoreKey(int levelNumber) { return builtKey(keys::bestScore, levelNumber); }
BuiltIntKey videoRwKey(int number) { return builtKey(keys::videoRw, number); }
BuiltIntKey videoRwNumberKey(int number) { return builtKey(keys::videoRwNumber, number); }
// Prefix and suffix are both empty, so the text itself is the name and must not match another key.
BuiltIntKey dailyDayKey(std::string_view dayText) { return builtKey(keys::dailyDay, dayText); }

// The range test also covers the default, which is returned even if it lies outside. For aiLevel,
// 1 to 9, a stored 12 is logged and reads as 1. The stored value is not corrected, so each read
// logs again until a write replaces it.
std::int32_t readInt(const IntKey& key, std::int32_t otherDefault) {
    const std::int32_t v = store().getInt(key.name, otherDefault);
    if (v >= key.min && v <= key.max) return v;
    engine::Log::write("settings: " + std::string(key.name) + " holds " + std::to_string(v) + ", outside " +
                       std::to_string(key.min) + ".." + std::to_string(key.max) + "; using " +
                       std::to_string(otherDefault));
    return otherDefault;
}
std::int32_t readInt(const IntKey& key) { return readInt(key, key.fallback); }
// Built keys carry no range, so the stored number is returned unchecked.
std::int32_t readInt(const BuiltIntKey& key) { return store().getInt(key.name, key.fallback); }
std::int32_t readInt(const DrawnIntKey& key, std::int32_t drawn) { return store().getInt(key.name, drawn); }
float readFloat(const FloatKey& key) { return store().getFloat(key.name, key.fallback); }
std::string readString(const StringKey& key) { return store().getString(key.name, key.fallback); }
std::string readString(const StringKey& key, std::string_view otherDefault) {
    return store().getString(key.name, otherDefault);
}

std::optional<std::int32_t> readIfPresent(const PresenceIntKey& key) {
    // A value of another kind counts as absent here, whereas isPresent accepts any kind.
    if (store().kindOf(key.name) != engine::SettingsStore::Kind::Int) return std::nullopt;
    return store().getInt(key.name);
}

std::optional<std::string> readIfPresent(const PresenceStringKey& key) {
    if (store().kindOf(key.name) != engine::SettingsStore::Kind::String) return std::nullopt;
    return store().getString(key.name);
}

bool isPresent(std::string_view name) { return store().hasKey(name); }

// The range is not applied on writing: an out-of-range value is stored as given, and the next read
// falls back to the default.
void write(const IntKey& key, std::int32_t value) { store().setInt(key.name, value); }
void write(const BuiltIntKey& key, std::int32_t value) { store().setInt(key.name, value); }
void write(const DrawnIntKey& key, std::int32_t value) { store().setInt(key.name, value); }
void write(const FloatKey& key, float value) { store().setFloat(key.name, value); }
void write(const StringKey& key, std::string_view value) { store().setString(key.name, value); }
void write(const PresenceIntKey& key, std::int32_t value) { store().setInt(key.name, value); }
void write(const PresenceStringKey& key, std::string_view value) { store().setString(key.name, value); }
void saveSettings() { store().save(); }

}  // namespace game
