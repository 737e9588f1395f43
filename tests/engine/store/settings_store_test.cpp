/*
 * Checks a typed key/value settings store kept in an SQLite file: reads of absent or differently
 * typed keys, durability, damaged or locked files, and a writer killed mid-save. Writes go to
 * memory and count as pending until save puts them in the file, so file tests save, then open the
 * same path again to see what reached the disk. Log lines are counted before and after a step, as
 * the log is shared by the whole process. Locks are taken through a second, raw SQLite connection,
 * and the kill test forks a child that saves in a loop.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = SettingsStore::Kind;

// Owns a uniquely named folder and deletes it with its contents on destruction. The deletion takes
// an error_code so that a file system failure does not throw out of the destructor, which would
// end the process.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "flailfall-store-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class SettingsStoreFile : public ::testing::Test {
protected:
    fs::path file() const { return SettingsStore::fileIn(dir_.path()); }
    TempDir dir_;
};

void writeFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void setAs(SettingsStore& s, Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int: s.setInt(key, 42); break;
        case Kind::Float: s.setFloat(key, 1.5f); break;
        case Kind::String: s.setString(key, "text"); break;
    }
}

TEST(SettingsStore, AbsentKeysReadTheGivenDefaultOrZero) {
    SettingsStore s;
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing"), 0.0f);
    EXPECT_EQ(s.getString("missing"), "");
    EXPECT_EQ(s.getInt("missing", 3600), 3600);
    EXPECT_EQ(s.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("missing", "You"), "You");
    EXPECT_FALSE(s.hasKey("missing"));
    EXPECT_EQ(s.kindOf("missing"), std::nullopt);
}

// Every stored kind read as every other kind gives the reader's default, and the key is present.
TEST(SettingsStore, ValueOfAnotherKindReadsAsTheDefault) {
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    for (Kind stored : kinds) {
        SettingsStore s;
        setAs(s, stored, "a");
        EXPECT_TRUE(s.hasKey("a"));
        EXPECT_EQ(s.kindOf("a"), stored);
        // There is no conversion between kinds: a stored 42 read as a float gives the default 7.0
        // and not 42.0.
        EXPECT_EQ(s.getInt("a", 7), stored == Kind::Int ? 42 : 7) << static_cast<int>(stored);
        EXPECT_EQ(s.getFloat("a", 7.0f), stored == Kind::Float ? 1.5f : 7.0f) << static_cast<int>(stored);
        EXPECT_EQ(s.getString("a", "d"), stored == Kind::String ? "text" : "d") << static_cast<int>(stored);
    }
}

TEST(SettingsStore, RewritingUnderAnotherKindReplacesTheValue) {
    SettingsStore s;
    s.setFloat("a", 1.0f);
    s.setInt("a", 5);
    EXPECT_EQ(s.getInt("a", 7), 5);
    EXPECT_EQ(s.getFloat("a", 7.0f), 7.0f);
}

TEST_F(SettingsStoreFile, ValuesOfEveryKindSurviveSaveAndReopen) {
    // Keys come from outside (identifiers, day texts): quotes and SQL must stay plain text.
    const std::string nasty = "x'); DROP TABLE settings; --";
    // The length is given because construction from the literal alone would stop at the NUL and
    // leave "a".
    const std::string withNul("a\0b", 3);
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file()));
        s.setInt("min", std::numeric_limits<std::int32_t>::min());
        s.setInt("max", std::numeric_limits<std::int32_t>::max());
        s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        s.setFloat("negzero", -0.0f);
        s.setFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite stores a NaN bound as a double as NULL, so this value shows whether the store
        // keeps it in a form that comes back as NaN.
        s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.setFloat("third", 1.0f / 3.0f);
        s.setString("SIMPLE STAIRS", "é ü 漢字");
        s.setString("empty", "");
        s.setString(nasty, nasty);
        s.setString(withNul, withNul);
        s.setInt("kind change", 1);
        ASSERT_TRUE(s.save());
        // The key is already in the file as an integer, so this second save has to replace both
        // kind and value of an existing entry.
        s.setString("kind change", "now text");
        ASSERT_TRUE(s.save());
        EXPECT_EQ(s.pendingWrites(), 0u);
    }
    SettingsStore s;
    ASSERT_TRUE(s.open(file()));
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f equals 0.0f, so only the sign bit shows that it survived. The default 1.0f has a clear
    // sign bit, so a missing key would fail.
    EXPECT_TRUE(std::signbit(s.getFloat("negzero", 1.0f)));
    EXPECT_EQ(s.getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_EQ(s.getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(s.getString("SIMPLE STAIRS"), "é ü 漢字");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_EQ(s.getString("empty", "d"), "");
    EXPECT_EQ(s.getString(nasty), nasty);
    EXPECT_EQ(s.getString(withNul), withNul);
    EXPECT_EQ(s.getString("kind change"), "now text");
    EXPECT_EQ(s.getInt("kind change", -1), -1);
    // A key cut off at the quote of the SQL-like name would turn up as x.
    EXPECT_FALSE(s.hasKey("x"));
}

TEST_F(SettingsStoreFile, WritesBecomeDurableOnlyAtSave) {
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(file()));
        s.setInt("saved", 1);
        EXPECT_EQ(s.getInt("saved"), 1);  // read-your-writes before any save
        EXPECT_EQ(s.pendingWrites(), 1u);
        ASSERT_TRUE(s.save());
        // Changes a key that is already in the file. The second store must read 1, which also
        // shows that destruction drops pending writes and does not save them.
        s.setInt("saved", 2);
        s.setInt("unsaved", 3);
        EXPECT_EQ(s.pendingWrites(), 2u);
    }  // no save: as if the game had crashed
    SettingsStore s;
    ASSERT_TRUE(s.open(file()));
    EXPECT_EQ(s.getInt("saved"), 1);
    EXPECT_FALSE(s.hasKey("unsaved"));
    EXPECT_EQ(s.pendingWrites(), 0u);
}

TEST_F(SettingsStoreFile, FileIsInWalModeAndParentFoldersAreCreated) {
    const fs::path nested = dir_.path() / "a" / "b" / "settings.db";
    {
        SettingsStore s;
        ASSERT_TRUE(s.open(nested));
        s.setInt("k", 1);
        ASSERT_TRUE(s.save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(nested.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // WAL mode is recorded in the database file, so a fresh connection reports what the store set.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Damage of several sorts: each file is moved aside with one log line and the store starts empty
// and usable; a later save lands in a fresh file.
TEST_F(SettingsStoreFile, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& f) { writeFile(f, std::string(5000, 'z') + "not a database"); }},
        {"foreign table",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"settings is a view",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // The view offers the expected column names, so a check of the columns alone would
             // accept it.
             sqlite3_exec(db, "CREATE TABLE t(key, kind, value); CREATE VIEW settings AS SELECT * FROM t", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"other tables only",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // The inner scope ends the store before the bytes are read: SQLite moves the
                 // write-ahead log into the main file when the last connection closes, and
                 // readFile sees the main file alone.
                 SettingsStore s;
                 s.open(f);
                 for (int i = 0; i < 2000; ++i) s.setString("key" + std::to_string(i), std::string(40, 'v'));
                 s.save();
             }
             std::string bytes = readFile(f);
             // Keep the header readable; scribble over the b-tree pages behind it.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
             writeFile(f, bytes);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        c.damage(file());
        const std::string damaged = readFile(file());
        const std::size_t linesBefore = Log::lines().size();

        SettingsStore s;
        EXPECT_TRUE(s.open(file()));
        EXPECT_EQ(Log::lines().size(), linesBefore + 1);
        // The files set aside by earlier cases stay in the folder, so the suffix goes up by one
        // per case: .corrupt-1 for garbage, .corrupt-2 for the foreign table.
        const fs::path aside = fs::path(file().string() + ".corrupt-" + std::to_string(n));
        EXPECT_NE(Log::lines().back().find(aside.string()), std::string::npos) << Log::lines().back();
        EXPECT_EQ(Log::lines().back().find('\n'), std::string::npos) << Log::lines().back();
        EXPECT_TRUE(readFile(aside) == damaged) << "the damaged file was changed";
        EXPECT_FALSE(s.hasKey("key1"));

        s.setInt("fresh", 9);
        ASSERT_TRUE(s.save());
        s.close();
        ASSERT_TRUE(s.open(file()));
        EXPECT_EQ(s.getInt("fresh"), 9);
        s.close();
        // The next case builds its own database at this path, and SQLite could take a leftover log
        // for part of it. Removing a file that does not exist is no error.
        fs::remove(file());
        fs::remove(file().string() + "-wal");
        fs::remove(file().string() + "-shm");
    }
}

TEST_F(SettingsStoreFile, PathThatCannotBeAFileLeavesItAloneAndWorksInMemory) {
    const fs::path folder = dir_.path() / "settings.db";
    fs::create_directory(folder);
    writeFile(folder / "keep.txt", "mine");
    const std::size_t linesBefore = Log::lines().size();

    SettingsStore s;
    EXPECT_FALSE(s.open(folder));
    EXPECT_EQ(Log::lines().size(), linesBefore + 1);
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(readFile(folder / "keep.txt"), "mine");
    s.setInt("k", 4);
    // With no file to write to, saving counts as a success here, whereas a store waiting for a
    // locked file reports failure and keeps its writes pending.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.getInt("k"), 4);
}

// Another process holding the file is no sign of damage: the file must stay where it is.
TEST_F(SettingsStoreFile, LockedFileIsLeftAloneAndStoreRunsInMemory) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a rollback-journal file shuts out readers too, so the store can
    // neither read the table nor judge it. The 769 is never committed.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                  "INSERT INTO settings VALUES('COIN', 0, 768);"
                                  "BEGIN EXCLUSIVE; UPDATE settings SET value = 769;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::size_t linesBefore = Log::lines().size();

    SettingsStore s;
    EXPECT_FALSE(s.open(file()));
    EXPECT_EQ(Log::lines().size(), linesBefore + 1);
    EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));
    s.setInt("COIN", 5);
    EXPECT_EQ(s.getInt("COIN"), 5);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(s.open(file()));
    // The rollback discarded 769, and an explicit open takes the file's 768 over the 5 set while
    // the store ran in memory. A save after a failed open merges the other way, as the next test
    // shows.
    EXPECT_EQ(s.getInt("COIN"), 768);
}

// A file locked at start (a rollback-journal file held by another program) is not given up: the
// first save after it is free opens it, keeping its values under the writes made meanwhile.
TEST_F(SettingsStoreFile, FileLockedAtOpenIsTakenUpByTheFirstSaveOnceFree) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // Two keys show the merge: COIN is written again while the file is locked, skin is not touched
    // and can come only from the file.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                  "INSERT INTO settings VALUES('COIN', 0, 768);"
                                  "INSERT INTO settings VALUES('skin', 0, 3);"
                                  "BEGIN EXCLUSIVE; UPDATE settings SET value = 769 WHERE key = 'COIN';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SettingsStore s;
    EXPECT_FALSE(s.open(file()));
    s.setInt("COIN", 5);
    EXPECT_FALSE(s.save()) << "still held";
    EXPECT_EQ(s.pendingWrites(), 1u);
    EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.getInt("skin"), 3) << "the file's values are read once it is free";
    EXPECT_EQ(s.getInt("COIN"), 5) << "the write made meanwhile wins";
    s.close();
    ASSERT_TRUE(s.open(file()));
    EXPECT_EQ(s.getInt("COIN"), 5);
    EXPECT_EQ(s.getInt("skin"), 3);
}

TEST_F(SettingsStoreFile, FailedSaveKeepsWritesPendingForTheNextSave) {
    SettingsStore s;
    ASSERT_TRUE(s.open(file()));
    s.setInt("COIN", 1);
    ASSERT_TRUE(s.save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. In WAL mode readers
    // go on, but a second writer is turned away.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.setInt("COIN", 2);
    const std::size_t linesBefore = Log::lines().size();
    EXPECT_FALSE(s.save());
    EXPECT_EQ(Log::lines().size(), linesBefore + 1);
    EXPECT_EQ(s.pendingWrites(), 1u);
    EXPECT_EQ(s.getInt("COIN"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(s.save());
    s.close();
    ASSERT_TRUE(s.open(file()));
    EXPECT_EQ(s.getInt("COIN"), 2);
}

TEST(SettingsStore, CurrentIsInMemoryUntilOneIsInstalled) {
    SettingsStore& fallback = SettingsStore::current();
    EXPECT_FALSE(fallback.isOpen());
    const std::size_t linesBefore = Log::lines().size();
    fallback.setInt("memory only", 1);
    EXPECT_TRUE(fallback.save());
    EXPECT_EQ(Log::lines().size(), linesBefore);
    EXPECT_EQ(fallback.getInt("memory only"), 1);

    {
        SettingsStore mine;
        // install returns the store it replaces, or null when none was installed.
        SettingsStore* previous = SettingsStore::install(&mine);
        EXPECT_EQ(previous, nullptr);
        EXPECT_EQ(&SettingsStore::current(), &mine);
        EXPECT_FALSE(SettingsStore::current().hasKey("memory only"));
    }  // a destroyed store never stays installed
    EXPECT_EQ(&SettingsStore::current(), &fallback);

    SettingsStore other;
    SettingsStore::install(&other);
    EXPECT_EQ(SettingsStore::install(nullptr), &other);
    EXPECT_EQ(&SettingsStore::current(), &fallback);
}

// The child saves generation after generation of 200 keys; it is killed at random moments, and
// every time the file must hold exactly one whole generation, never older than the last one seen.
constexpr int kKeys = 200;

// Runs in the forked child and leaves through _exit, which skips the exit handlers and stream
// buffers inherited from the parent. The codes 3, 4 and 5 stand for a failed open, a failed save
// and an expired deadline.
[[noreturn]] void saveGenerationsForever(const fs::path& file, int readyFd) {
    // Has the kernel kill this child when the parent dies, so an aborted test run leaves no
    // process writing behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SettingsStore s;
    if (!s.open(file)) _exit(3);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool told = false;
    // Continues from the generation found in the file, so the first save of a round is already
    // newer than the last one checked.
    for (int gen = s.getInt("generation") + 1; std::chrono::steady_clock::now() < deadline; ++gen) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string id = std::to_string(k);
            s.setInt("int" + id, gen);
            s.setString("text" + id, std::string(32, 'a' + gen % 26) + std::to_string(gen));
        }
        s.setInt("generation", gen);
        if (!s.save()) _exit(4);
        // One byte is sent after the first save that succeeded, and tried again after a later save
        // if the write failed.
        if (!told) {
            told = write(readyFd, "x", 1) == 1;
        }
    }
    _exit(5);
}

TEST_F(SettingsStoreFile, KilledDuringSavesLeavesTheLastWholeSave) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int lastGen = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No store on this file is open in the parent at this point. SQLite connections must not
        // be carried across a fork, and the one used for checking goes away at the end of each
        // round.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            saveGenerationsForever(file(), fds[1]);
        }
        // With the write end still open here, read would block for good if the child exited before
        // sending its byte, as no end of file would arrive.
        close(fds[1]);
        char ready = 0;
        const bool saved = read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(saved) << "child exited early, status " << status;
        // A child that exited by itself failed to open or save, or ran out of time, so the round
        // would prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;

        SettingsStore s;
        ASSERT_TRUE(s.open(file()));
        const int gen = s.getInt("generation");
        EXPECT_GT(gen, lastGen);
        int mismatches = 0;
        for (int k = 0; k < kKeys; ++k) {
            const std::string id = std::to_string(k);
            mismatches += s.getInt("int" + id, -1) != gen;
            mismatches += s.getString("text" + id) != std::string(32, 'a' + gen % 26) + std::to_string(gen);
        }
        EXPECT_EQ(mismatches, 0) << "generation " << gen;
        lastGen = gen;
    }
}

}  // namespace
}  // namespace engine
