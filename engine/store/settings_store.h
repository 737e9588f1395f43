#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store: 32-bit integers, 32-bit floats and strings by key.
//
// Reads and writes go to memory; save() writes every pending change to the SQLite file in one
// transaction, so a crash at any moment leaves the last saved state readable. Without an open
// file the store lives in memory only and save() does nothing.
//
// A file that is not a readable store is moved aside as "<file>.corrupt-<n>" (one log line)
// and the store starts empty, so a damaged save never stops the game from starting.
//
// Game code reaches the store through current(). The app opens the real file on it at start-up
// (current().open(fileIn(dataDir))); tests install a store of their own for their duration.
// Closing or destroying a store drops unsaved writes, as a crash would.
//
// Main thread only: nothing is locked.
class SettingsStore {
public:
    enum class Kind : std::int32_t { Int = 0, Float = 1, String = 2 };

    static constexpr std::string_view kFileName = "settings.db";

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file used inside a data directory (the app passes SDL_GetPrefPath or --data-dir).
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

    // Opens (or creates, with its parent folders) the store file and loads it. The memory
    // content is replaced by the file's: writes not saved before are dropped. Returns false
    // when the store ends up in memory only (the file could not be opened nor recreated).
    bool open(const std::filesystem::path& file);
    // Drops unsaved writes (as a crash would) and goes back to an empty memory-only store.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // A value stored under another kind reads as the default.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // True when a value of any kind is stored under the key.
    bool hasKey(std::string_view key) const;
    // The kind of the stored value, or nothing when the key is absent.
    std::optional<Kind> kindOf(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Makes every write so far durable, atomically. Returns false (after one log line) when the
    // file could not be written; the writes stay pending and the next save retries them. A lock
    // held by another program is waited for a few milliseconds only, so that a save never stalls
    // a frame; a file that was locked at open is opened by the first save after it is free, its
    // content under the writes made meanwhile. save(wait) waits longer (at exit).
    bool save();
    bool save(std::chrono::milliseconds wait);
    // Writes made since the last successful save (0 when everything is on disk).
    std::size_t pendingWrites() const { return pending_; }

    // The store game code uses. Defaults to a process-wide memory-only store until one is
    // installed; install(nullptr) goes back to it. Returns the store installed before.
    static SettingsStore& current();
    static SettingsStore* install(SettingsStore* store);

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        Value value;
        bool dirty = false;
    };

    const Entry* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool openFile(std::string& error, int& code);
    bool reopenLocked(std::string& error);
    bool loadAll(std::string& error, int& code);  // reads only
    void closeDb();
    std::filesystem::path moveAside();

    std::map<std::string, Entry, std::less<>> entries_;
    std::size_t pending_ = 0;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    static constexpr int kOpenWaitMs = 1000;
    static constexpr int kSaveWaitMs = 5;
    int openWaitMs_ = kOpenWaitMs;
    bool retryOpen_ = false;  // the file was locked at open: the next save tries it again
};

}  // namespace engine
