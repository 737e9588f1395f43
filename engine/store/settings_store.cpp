#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/core/log.h"

namespace engine {
namespace {

SettingsStore*& installedStore() {
    static SettingsStore* store = nullptr;
    return store;
}

SettingsStore& memoryStore() {
    static SettingsStore store;
    return store;
}

// Errors that mean the file holds something other than a store of ours. Anything else (locked by
// another process, no permission, read-only or full disk) says nothing about the content, and
// the file is left where it is.
bool isLocked(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool isDamaged(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a foreign schema
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

// Fixed statements only; every value from outside goes through bound parameters.
bool exec(sqlite3* db, const char* sql, std::string& error, int& code) {
    char* message = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    error = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
}

// SQLite's reports (an integrity check's above all) may span lines; the log takes one.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    constexpr std::size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    closeDb();
    if (installedStore() == this) installedStore() = nullptr;
}

std::filesystem::path SettingsStore::fileIn(const std::filesystem::path& dataDir) {
    return dataDir / kFileName;
}

bool SettingsStore::open(const std::filesystem::path& file) {
    close();
    openWaitMs_ = kOpenWaitMs;
    path_ = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    std::string error;
    int code = SQLITE_OK;
    if (openFile(error, code)) return true;
    closeDb();
    entries_.clear();

    const std::string name = file.string();
    if (isLocked(code)) {
        // Another program holds the file: nothing is wrong with it. Writes are kept in memory and
        // the next save tries the file again.
        retryOpen_ = true;
        Log::write("Settings store " + name + " is locked by another program (" + oneLine(error) +
                   "); settings are kept in memory until it is free");
        return false;
    }
    if (!isDamaged(code) || !std::filesystem::is_regular_file(file, ec)) {
        Log::write("Settings store " + name + " cannot be opened (" + oneLine(error) + "); settings will not be kept");
        return false;
    }
    const std::filesystem::path aside = moveAside();
    if (aside.empty()) {
        Log::write("Settings store " + name + " is unreadable (" + oneLine(error) +
                   ") and cannot be moved aside; settings will not be kept");
        return false;
    }
    Log::write("Settings store " + name + " is unreadable (" + oneLine(error) + "); moved to " + aside.string() +
               ", starting empty");
    if (openFile(error, code)) return true;
    closeDb();
    entries_.clear();
    Log::write("Settings store " + name + " cannot be created (" + oneLine(error) + "); settings will not be kept");
    return false;
}

void SettingsStore::close() {
    retryOpen_ = false;
    closeDb();
    entries_.clear();
    pending_ = 0;
    path_.clear();
}

bool SettingsStore::openFile(std::string& error, int& code) {
    code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return false;
    }
    sqlite3_busy_timeout(db_, openWaitMs_);
    // Read and check everything before the first write, so a file found bad is moved aside as
    // it was found.
    if (!loadAll(error, code)) return false;
    // WAL keeps the last committed state intact while a save is half written; FULL makes each
    // save survive a power cut too, which matters more than the few milliseconds it costs.
    if (!exec(db_, "PRAGMA journal_mode=WAL", error, code)) return false;
    if (!exec(db_, "PRAGMA synchronous=FULL", error, code)) return false;
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS settings("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
              error, code)) {
        return false;
    }
    code = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    // From here on a lock held elsewhere must not stall a frame: saves wait briefly and retry later.
    sqlite3_busy_timeout(db_, kSaveWaitMs);
    return true;
}

bool SettingsStore::loadAll(std::string& error, int& code) {
    // Damage inside pages only shows when they are read; check them all before trusting any.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    code = sqlite3_step(check);
    bool healthy = false;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        healthy = text && std::string_view(text) == "ok";
        if (!healthy) {
            error = text ? text : "integrity check failed";
            code = SQLITE_CORRUPT;
        }
    } else {
        error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (!healthy) return false;

    // Our file holds the settings table or nothing at all; anything else (a view or an index of
    // that name, other tables) is a foreign file, to be moved aside before anything is written.
    sqlite3_stmt* schema = nullptr;
    code = sqlite3_prepare_v2(db_,
                              "SELECT (SELECT type FROM sqlite_schema WHERE name = 'settings'), "
                              "(SELECT count(*) FROM sqlite_schema)",
                              -1, &schema, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    code = sqlite3_step(schema);
    const auto* settingsType = code == SQLITE_ROW ? sqlite3_column_text(schema, 0) : nullptr;
    const std::string type = settingsType ? reinterpret_cast<const char*>(settingsType) : "";
    const sqlite3_int64 objects = code == SQLITE_ROW ? sqlite3_column_int64(schema, 1) : 0;
    if (code != SQLITE_ROW) error = sqlite3_errmsg(db_);
    sqlite3_finalize(schema);
    if (code != SQLITE_ROW) return false;
    if (type.empty() && objects == 0) return true;  // a new file
    if (type != "table") {
        error = type.empty() ? "a foreign database without a settings table" : "settings is a " + type + ", not a table";
        code = SQLITE_ERROR;
        return false;
    }

    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_type(select, 2);
        // Rows this code did not write (edited by hand) are skipped: their keys read as absent.
        switch (static_cast<Kind>(sqlite3_column_int(select, 1))) {
            case Kind::Int: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (type != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max()) {
                    continue;
                }
                entries_[std::move(key)] = Entry{Value{std::in_place_type<std::int32_t>, static_cast<std::int32_t>(v)}};
                break;
            }
            case Kind::Float: {
                if (type != SQLITE_FLOAT && type != SQLITE_INTEGER && type != SQLITE_NULL) continue;
                // SQLite keeps a NaN as NULL.
                const float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                    : static_cast<float>(sqlite3_column_double(select, 2));
                entries_[std::move(key)] = Entry{Value{std::in_place_type<float>, v}};
                break;
            }
            case Kind::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                if (!text) continue;
                entries_[std::move(key)] =
                    Entry{std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))};
                break;
            }
            default:
                continue;
        }
    }
    if (code != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        entries_.clear();
        return false;
    }
    code = SQLITE_OK;
    return true;
}

void SettingsStore::closeDb() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::filesystem::path SettingsStore::moveAside() {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::filesystem::path aside = withSuffix(path_, ".corrupt-" + std::to_string(n));
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(path_, aside, ec);
        if (ec) return {};
        // A journal left beside the bad file belongs to it: never replay it into the new store.
        const auto wal = withSuffix(path_, "-wal");
        if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, withSuffix(aside, "-wal"), ec);
        std::filesystem::remove(withSuffix(path_, "-shm"), ec);
        std::filesystem::remove(withSuffix(path_, "-journal"), ec);
        return aside;
    }
    return {};
}

const SettingsStore::Entry* SettingsStore::find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const Entry* e = find(key);
    const auto* v = e ? std::get_if<std::int32_t>(&e->value) : nullptr;
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    const Entry* e = find(key);
    const auto* v = e ? std::get_if<float>(&e->value) : nullptr;
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = find(key);
    const auto* v = e ? std::get_if<std::string>(&e->value) : nullptr;
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<SettingsStore::Kind> SettingsStore::kindOf(std::string_view key) const {
    const Entry* e = find(key);
    if (!e) return std::nullopt;
    // The variant's order is the order of Kind.
    static_assert(std::is_same_v<std::variant_alternative_t<1, Value>, float>);
    static_assert(std::is_same_v<std::variant_alternative_t<2, Value>, std::string>);
    return static_cast<Kind>(e->value.index());
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) {
    set(key, Value{std::in_place_type<std::int32_t>, value});
}
void SettingsStore::setFloat(std::string_view key, float value) { set(key, Value{std::in_place_type<float>, value}); }
void SettingsStore::setString(std::string_view key, std::string_view value) {
    set(key, Value{std::string(value)});
}

void SettingsStore::set(std::string_view key, Value value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{std::move(value), true});
        ++pending_;
        return;
    }
    Entry& e = it->second;
    if (e.value == value) return;  // same kind and value: nothing new to write
    e.value = std::move(value);
    if (!e.dirty) {
        e.dirty = true;
        ++pending_;
    }
}

bool SettingsStore::reopenLocked(std::string& error) {
    // The writes made while the file was held win over what the file holds.
    auto mine = std::move(entries_);
    entries_.clear();
    openWaitMs_ = kSaveWaitMs;
    int code = SQLITE_OK;
    if (!openFile(error, code)) {
        closeDb();
        entries_ = std::move(mine);
        return false;
    }
    retryOpen_ = false;
    for (auto& [key, entry] : mine)
        if (entry.dirty) entries_[key] = std::move(entry);
    Log::write("Settings store " + path_.string() + " is free again; settings are kept in it");
    return true;
}

bool SettingsStore::save() { return save(std::chrono::milliseconds(kSaveWaitMs)); }

bool SettingsStore::save(std::chrono::milliseconds wait) {
    std::string error;
    if (!db_ && retryOpen_ && pending_ > 0 && !reopenLocked(error)) {
        Log::write("Settings store " + path_.string() + " could not be saved (" + oneLine(error) + ")");
        return false;
    }
    if (!db_ || pending_ == 0) return true;
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
    int code = SQLITE_OK;
    bool ok = exec(db_, "BEGIN IMMEDIATE", error, code);
    for (auto it = entries_.begin(); ok && it != entries_.end(); ++it) {
        const auto& [key, entry] = *it;
        if (!entry.dirty) continue;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The variant's order is the order of Kind.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&entry.value)) {
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(entry.value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        code = sqlite3_step(upsert_);
        if (code != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (ok) ok = exec(db_, "COMMIT", error, code);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            int ignoredCode = 0;
            exec(db_, "ROLLBACK", ignored, ignoredCode);
        }
        Log::write("Settings store " + path_.string() + " could not be saved (" + oneLine(error) + ")");
        sqlite3_busy_timeout(db_, kSaveWaitMs);
        return false;
    }
    sqlite3_busy_timeout(db_, kSaveWaitMs);
    for (auto& [key, entry] : entries_) entry.dirty = false;
    pending_ = 0;
    return true;
}

SettingsStore& SettingsStore::current() {
    SettingsStore* store = installedStore();
    return store ? *store : memoryStore();
}

SettingsStore* SettingsStore::install(SettingsStore* store) {
    SettingsStore* previous = installedStore();
    installedStore() = store;
    return previous;
}

}  // namespace engine
