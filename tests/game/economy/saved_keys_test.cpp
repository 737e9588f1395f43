/*
 * Pins down how saved values are named, defaulted, validated and written to disk. The tests go
 * through the free functions (readInt, write, isPresent and so on), which work on the installed
 * SettingsStore, and reach into store_ directly to plant values that the typed functions would not
 * write. A read falls back to a default when the entry is absent, of another kind or out of range,
 * and the tests take these cases in turn.
 */
#include "game/economy/saved_keys.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {

using engine::SettingsStore;

// Installs a private store for one test, so nothing carries over to the next. install() returns
// the store that was active before, and the destructor body puts it back while store_ still
// exists, so the free functions are not left pointing at a destroyed store.
class SavedKeys : public ::testing::Test {
protected:
    SavedKeys() { previous_ = SettingsStore::install(&store_); }
    ~SavedKeys() override { SettingsStore::install(previous_); }

    SettingsStore store_;
    SettingsStore* previous_ = nullptr;
};

TEST_F(SavedKeys, EmptyStoreReadsTheRegistryDefaults) {
    EXPECT_EQ(readInt(keys::skin), 1);  // only the first duel skin
    EXPECT_EQ(readInt(keys::aiLevel), 1);
    EXPECT_EQ(readInt(keys::timeCDSpin), 3600);
    EXPECT_EQ(readInt(keys::giftTime), 180);
    EXPECT_EQ(readInt(keys::videoMainMenuCount), 10);
    EXPECT_EQ(readInt(keys::coin), 0);
    EXPECT_EQ(readFloat(keys::highScore), 0.0f);
    EXPECT_EQ(readString(keys::currentChar), "");
    EXPECT_FALSE(isPresent(keys::lastTimeSpin));
    EXPECT_FALSE(isPresent(keys::fFirst));
    EXPECT_FALSE(isPresent(keys::skipvs));
    EXPECT_EQ(readIfPresent(keys::skipvs), std::nullopt);
    EXPECT_EQ(readIfPresent(keys::lastTimeSpin), std::nullopt);
}

TEST_F(SavedKeys, RegistryNamesAreUniqueAndEveryDefaultReadsBackFromAnEmptyStore) {
    std::set<std::string_view> names;
    for (const KeyInfo& k : keys::all) {
        SCOPED_TRACE(std::string(k.name));
        EXPECT_FALSE(k.name.empty());
        EXPECT_TRUE(names.insert(k.name).second) << "listed twice";
        EXPECT_FALSE(store_.hasKey(k.name));
        // The store hands back whatever default the registry gives, of the registry's kind.
        switch (k.kind) {
            case KeyKind::Int: EXPECT_EQ(store_.getInt(k.name, k.intDefault), k.intDefault); break;
            case KeyKind::Float: EXPECT_EQ(store_.getFloat(k.name, k.floatDefault), k.floatDefault); break;
            case KeyKind::String: EXPECT_EQ(store_.getString(k.name, k.stringDefault), k.stringDefault); break;
        }
    }
    // A name listed twice would leave the set smaller than the registry.
    EXPECT_EQ(names.size(), std::size(keys::all));
    EXPECT_TRUE(names.count("VideoRWLeftToDay"));
    EXPECT_TRUE(names.count("TOTALSTAR"));
}

// Writing through the KeySave name and reading through the registry key shows that both address
// the same entry. The value 6 is within the key's range, so it comes back unchanged.
TEST_F(SavedKeys, KeySaveNamesTheLadderKeys) {
    EXPECT_EQ(KeySave::AiLevel, "AiLevel");
    EXPECT_EQ(KeySave::WinNum, "WinNum");
    EXPECT_EQ(KeySave::TotalBattle, "TotalBattle");
    EXPECT_EQ(KeySave::CurrentBattlePoints, "CurrentBattlePoints");
    EXPECT_EQ(KeySave::BestBattlePoints, "BestBattlePoints");
    store_.setInt(KeySave::AiLevel, 6);
    EXPECT_EQ(readInt(keys::aiLevel), 6);
}

TEST_F(SavedKeys, RunTimeKeysArePlainConcatenations) {
    struct Case {
        BuiltIntKey key;
        const char* name;
    };
    const Case cases[] = {
        {unlockedKey("SIMPLE STAIRS"), "SIMPLE STAIRSunlocked"},
        {unlockedKey("GreenMan"), "GreenManunlocked"},
        {currentVideoNumKey("JEEP"), "JEEP_currentVideoNum"},
        {currentVideoUnlockKey("SIMPLE STAIRS"), "SIMPLE STAIRS_currentVideoUnlock"},
        {avatarKey(3), "Avatar3"},
        {levelKey(12), "Level12"},
        {bestScoreKey(4), "4BESTSCORE"},
        {videoRwKey(2), "VideoRW2"},
        {videoRwNumberKey(5), "VideoRW5Number"},
        {dailyDayKey("DAY 7"), "DAY 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.fallback, 0) << c.name;
    }
    // These two are checked by name alone, outside the table: the caller supplies their default at
    // the read.
    EXPECT_EQ(videoNumKey("JEEP").name, "JEEP_videoNum");
    EXPECT_EQ(videoUnlockKey("SIMPLE STAIRS").name, "SIMPLE STAIRS_videoUnlock");

    write(unlockedKey("SIMPLE STAIRS"), 1);
    EXPECT_EQ(store_.getInt("SIMPLE STAIRSunlocked"), 1);
    EXPECT_EQ(readInt(unlockedKey("SIMPLE STAIRS")), 1);
    // Names match whole: "SIMPLEunlocked" was not written, although "SIMPLE STAIRSunlocked" begins
    // with the same word.
    EXPECT_EQ(readInt(unlockedKey("SIMPLE")), 0);
}

// A default passed by the caller takes precedence over the registry's: giftTime reads 0 here, not
// 180. Once something is stored, both defaults lose and the same call reads 30.
TEST_F(SavedKeys, DrawnDefaultsAndOtherReadersDefaultsApplyOnlyWhenAbsent) {
    EXPECT_EQ(readInt(videoNumKey("JEEP"), 4), 4);
    EXPECT_EQ(readString(keys::userName, "You"), "You");
    EXPECT_EQ(readString(keys::userName), "");
    EXPECT_EQ(readInt(keys::giftTime, 0), 0);

    write(videoNumKey("JEEP"), 2);
    write(keys::userName, "Bob");
    write(keys::giftTime, 30);
    EXPECT_EQ(readInt(videoNumKey("JEEP"), 4), 2);
    EXPECT_EQ(readString(keys::userName, "You"), "Bob");
    EXPECT_EQ(readInt(keys::giftTime, 0), 30);
}

TEST_F(SavedKeys, PresenceKeysCountAnyStoredValue) {
    write(keys::lastTimeSpin, "6/11/2024 3:15:00 PM");
    write(keys::fFirst, 0);  // stored zero is still "there"
    // Goes through the raw store to put a string under an integer key. The result shows that an
    // empty readIfPresent() does not prove absence; isPresent() answers that question.
    store_.setString(keys::skipvs.name, "odd");
    EXPECT_EQ(readIfPresent(keys::lastTimeSpin), "6/11/2024 3:15:00 PM");
    EXPECT_EQ(readIfPresent(keys::fFirst), 0);
    EXPECT_TRUE(isPresent(keys::skipvs));
    EXPECT_EQ(readIfPresent(keys::skipvs), std::nullopt);  // present, but not an integer
}

TEST_F(SavedKeys, ValueOfAnotherKindReadsAsTheRegistryDefault) {
    store_.setFloat("skin", 3.0f);
    store_.setString("COIN", "768");
    store_.setInt("HighScore", 5);
    store_.setInt("CurrentChar", 2);
    EXPECT_EQ(readInt(keys::skin), 1);
    EXPECT_EQ(readInt(keys::coin), 0);
    EXPECT_EQ(readFloat(keys::highScore), 0.0f);
    EXPECT_EQ(readString(keys::currentChar), "");
}

// A damaged or edited store must not crash the game: values outside a key's range read as its default.
TEST_F(SavedKeys, OutOfRangeValuesReadAsTheDefaultWithOneLogLine) {
    struct Case {
        IntKey key;
        std::int32_t stored;
        std::int32_t read;
    };
    // Accepted values sit beside rejected ones: aiLevel keeps 9 but turns 0 and 50000 into 1, and
    // totalBattle keeps 1000000000 but turns -1 into 0. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {keys::aiLevel, 50000, 1},        {keys::aiLevel, 0, 1},          {keys::aiLevel, -2147483647 - 1, 1},
        {keys::aiLevel, 9, 9},            {keys::totalBattle, 2147483647, 0}, {keys::totalBattle, -1, 0},
        {keys::totalBattle, 1000000000, 1000000000}, {keys::winNum, 2147483647, 0},
    };
    std::vector<std::string> lines;
    const int sink = engine::Log::addSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const Case& c : cases) {
        lines.clear();
        store_.setInt(c.key.name, c.stored);
        EXPECT_EQ(readInt(c.key), c.read) << c.key.name << " " << c.stored;
        EXPECT_EQ(lines.size(), c.read == c.stored ? 0u : 1u) << c.key.name << " " << c.stored;
    }
    // The sink captures lines by reference, so it must be gone before lines goes out of scope. The
    // checks in the loop are non-fatal, so this line is still reached when one fails.
    engine::Log::removeSink(sink);
}

TEST_F(SavedKeys, WriteAndSaveIsDurableAndPlainWriteIsNot) {
    // mkdtemp overwrites the X characters in place, hence a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/flailfall-keys-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const auto file = SettingsStore::fileIn(dir);
    ASSERT_TRUE(store_.open(file));
    // The saved writes come first and the plain write last, so no later save can carry it to disk.
    // After closing and reopening, the first two read back and the third reads its fallback of 0.
    writeAndSave(keys::coin, 768);
    writeAndSave(keys::currentChar, "GreenMan");
    write(unlockedKey("GreenMan"), 1);  // not saved
    store_.close();

    ASSERT_TRUE(store_.open(file));
    EXPECT_EQ(readInt(keys::coin), 768);
    EXPECT_EQ(readString(keys::currentChar), "GreenMan");
    EXPECT_EQ(readInt(unlockedKey("GreenMan")), 0);
    store_.close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
