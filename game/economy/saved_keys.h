#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every key the game keeps in the settings store, with its kind and the value a read gives when
// nothing is stored. Readers go through these keys so that a default is written in one place only.
// All accessors work on engine::SettingsStore::current().

namespace game {

enum class KeyKind { Int, Float, String };

// A stored value outside min..max (a damaged or edited file) reads as the default, with a log line.
struct IntKey {
    std::string_view name;
    std::int32_t fallback = 0;
    std::int32_t min = INT32_MIN;
    std::int32_t max = INT32_MAX;
};
struct FloatKey {
    std::string_view name;
    float fallback = 0.0f;
};
struct StringKey {
    std::string_view name;
    std::string_view fallback = {};
};
// Keys whose presence is what the game tests; they have no default value.
struct PresenceIntKey {
    std::string_view name;
};
struct PresenceStringKey {
    std::string_view name;
};

// Keys built at run time from an identifier, a level name or a number.
struct BuiltIntKey {
    std::string name;
    std::int32_t fallback = 0;
};
// Built keys with no fixed default: the reader supplies the value it drew (unlock video counts).
struct DrawnIntKey {
    std::string name;
};

// One line of the registry, for checks and dumps.
struct KeyInfo {
    std::string_view name;
    KeyKind kind;
    bool presenceOnly = false;
    std::int32_t intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view stringDefault = {};
};
constexpr KeyInfo info(IntKey k) { return {k.name, KeyKind::Int, false, k.fallback, 0.0f, {}}; }
constexpr KeyInfo info(FloatKey k) { return {k.name, KeyKind::Float, false, 0, k.fallback, {}}; }
constexpr KeyInfo info(StringKey k) { return {k.name, KeyKind::String, false, 0, 0.0f, k.fallback}; }
constexpr KeyInfo info(PresenceIntKey k) { return {k.name, KeyKind::Int, true, 0, 0.0f, {}}; }
constexpr KeyInfo info(PresenceStringKey k) { return {k.name, KeyKind::String, true, 0, 0.0f, {}}; }

// A run-time key: prefix + identifier + suffix.
struct KeyPattern {
    std::string_view prefix;
    std::string_view suffix;
    std::int32_t fallback = 0;
    bool drawnByReader = false;
};

namespace keys {

// Duel
inline constexpr IntKey skin{"skin", 1};  // bit set of owned duel skins: the first one is free
inline constexpr FloatKey highScore{"HighScore"};
inline constexpr IntKey eu{"Eu"};
inline constexpr IntKey persoAd{"PersoAd"};
inline constexpr IntKey hasRated{"hasRated"};
inline constexpr IntKey aiLevel{"AiLevel", 1, 1, 9};  // the computer opponent's levels

// Battle ladder
// Counters the game adds to: kept far from overflowing.
inline constexpr std::int32_t kMaxCount = 1'000'000'000;
inline constexpr IntKey winNum{"WinNum", 0, 0, kMaxCount};
inline constexpr IntKey totalBattle{"TotalBattle", 0, 0, kMaxCount};
inline constexpr IntKey currentBattlePoints{"CurrentBattlePoints"};
inline constexpr IntKey bestBattlePoints{"BestBattlePoints"};

// Profile and main menu
inline constexpr StringKey userName{"userName"};  // the ladder shows "You" when it is absent
inline constexpr IntKey firstChangeName{"FirstChangeName"};
inline constexpr StringKey currentChar{"CurrentChar"};
inline constexpr IntKey firstTime{"FIRSTTIME"};
inline constexpr IntKey giftTime{"time", 180};  // seconds; the stunt play screen reads it with 0
inline constexpr IntKey countDownCoin{"CountDownCoin"};
inline constexpr IntKey videoMainMenuCount{"VideoMainMenuCount", 10};
inline constexpr IntKey showDailyVideo{"ShowDailyVideo"};

// Coins and boosters
inline constexpr IntKey coin{"COIN"};
inline constexpr IntKey magnetNum{"MagnetNum"};
inline constexpr IntKey flyerNum{"FlyerNum"};
inline constexpr IntKey x2Num{"X2Num"};

// Daily rewards and prize wheel
inline constexpr IntKey dayLate{"DAYLATE"};
inline constexpr IntKey monthLate{"MONTHLATE"};
inline constexpr IntKey yearLate{"YEARLATE"};
inline constexpr IntKey dayCount{"DAYCOUNT"};
inline constexpr IntKey spin{"Spin"};
inline constexpr IntKey timeCDSpin{"TimeCDSpin", 3600};  // seconds
inline constexpr PresenceStringKey lastTimeSpin{"LastTimeSpin"};

// Rewarded-video panels
inline constexpr IntKey currentVideoDailyRW{"CurrentVideoDailyRW"};
inline constexpr StringKey videoRW4Gift{"VideoRW4Gift"};
inline constexpr StringKey videoRW5Gift{"VideoRW5Gift"};
inline constexpr StringKey videoRW5BoosterType{"VideoRW5BoosterType"};
inline constexpr IntKey videoRW5BoosterNumber{"VideoRW5BoosterNumber"};
inline constexpr IntKey videoRWLeftType{"VideoRWLeftType"};
inline constexpr IntKey videoRWLeftTotal{"VideoRWLeftTotal"};
inline constexpr IntKey videoRWLeftToDay{"VideoRWLeftToDay"};
// "VideoRW1Number" to "VideoRW5Number": see videoRwNumberKey.

// Sound, ads, rating
inline constexpr IntKey sound{"SOUND"};
inline constexpr IntKey music{"MUSIC"};
inline constexpr IntKey watchVideoNum{"WatchVideoNum"};
inline constexpr IntKey showRate{"ShowRate"};
inline constexpr IntKey rate{"Rate"};

// Player-data server and remote configuration
inline constexpr IntKey idServer{"IdServer"};
inline constexpr PresenceIntKey fFirst{"FFirst"};
inline constexpr IntKey coinBuy{"CoinBuy"};
inline constexpr IntKey vip{"Vip"};
inline constexpr FloatKey inappPrice{"InappPrice"};
inline constexpr StringKey lastday{"Lastday"};
inline constexpr PresenceIntKey skipvs{"skipvs"};
inline constexpr IntKey pushNum{"pushNum"};
inline constexpr IntKey fake{"fake"};
inline constexpr IntKey pass{"pass"};
inline constexpr IntKey totalStar{"TOTALSTAR"};

// Every fixed key above.
inline constexpr KeyInfo all[] = {
    info(skin), info(highScore), info(eu), info(persoAd), info(hasRated), info(aiLevel),
    info(winNum), info(totalBattle), info(currentBattlePoints), info(bestBattlePoints),
    info(userName), info(firstChangeName), info(currentChar), info(firstTime), info(giftTime),
    info(countDownCoin), info(videoMainMenuCount), info(showDailyVideo),
    info(coin), info(magnetNum), info(flyerNum), info(x2Num),
    info(dayLate), info(monthLate), info(yearLate), info(dayCount), info(spin), info(timeCDSpin),
    info(lastTimeSpin),
    info(currentVideoDailyRW), info(videoRW4Gift), info(videoRW5Gift), info(videoRW5BoosterType),
    info(videoRW5BoosterNumber), info(videoRWLeftType), info(videoRWLeftTotal), info(videoRWLeftToDay),
    info(sound), info(music), info(watchVideoNum), info(showRate), info(rate),
    info(idServer), info(fFirst), info(coinBuy), info(vip), info(inappPrice), info(lastday), info(skipvs),
    info(pushNum), info(fake), info(pass), info(totalStar),
};

// Run-time keys. All are integers.
inline constexpr KeyPattern unlocked{"", "unlocked"};  // 1 owned, absent or 0 locked
inline constexpr KeyPattern videoNum{"", "_videoNum", 0, true};
inline constexpr KeyPattern currentVideoNum{"", "_currentVideoNum"};
inline constexpr KeyPattern videoUnlock{"", "_videoUnlock", 0, true};
inline constexpr KeyPattern currentVideoUnlock{"", "_currentVideoUnlock"};
inline constexpr KeyPattern avatar{"Avatar", ""};
inline constexpr KeyPattern level{"Level", ""};
inline constexpr KeyPattern bestScore{"", "BESTSCORE"};
inline constexpr KeyPattern videoRw{"VideoRW", ""};  // 1 to 5: claimed today
inline constexpr KeyPattern videoRwNumber{"VideoRW", "Number"};  // 1 to 5
inline constexpr KeyPattern dailyDay{"", ""};  // the text of a daily-track button, e.g. "DAY 7"

inline constexpr KeyPattern patterns[] = {
    unlocked, videoNum, currentVideoNum, videoUnlock, currentVideoUnlock, avatar,
    level, bestScore, videoRw, videoRwNumber, dailyDay,
};

}  // namespace keys

// Keys of the battle ladder under the names its code uses.
struct KeySave {
    static constexpr std::string_view AiLevel = keys::aiLevel.name;
    static constexpr std::string_view WinNum = keys::winNum.name;
    static constexpr std::string_view TotalBattle = keys::totalBattle.name;
    static constexpr std::string_view CurrentBattlePoints = keys::currentBattlePoints.name;
    static constexpr std::string_view BestBattlePoints = keys::bestBattlePoints.name;
};

// Run-time key builders; plain concatenation, spaces and all ("SIMPLE STAIRS" + "unlocked").
BuiltIntKey unlockedKey(std::string_view id);
DrawnIntKey videoNumKey(std::string_view id);
BuiltIntKey currentVideoNumKey(std::string_view id);
DrawnIntKey videoUnlockKey(std::string_view levelName);
BuiltIntKey currentVideoUnlockKey(std::string_view levelName);
BuiltIntKey avatarKey(int number);
BuiltIntKey levelKey(int number);
BuiltIntKey bestScoreKey(int levelNumber);
BuiltIntKey videoRwKey(int number);
BuiltIntKey videoRwNumberKey(int number);
BuiltIntKey dailyDayKey(std::string_view dayText);

// Reads. The overloads with a second argument serve the few readers that use another default
// than the registry's ("userName" shown as "You", "time" read as 0); everything else uses none.
std::int32_t readInt(const IntKey& key);
std::int32_t readInt(const IntKey& key, std::int32_t otherDefault);
std::int32_t readInt(const BuiltIntKey& key);
std::int32_t readInt(const DrawnIntKey& key, std::int32_t drawn);
float readFloat(const FloatKey& key);
std::string readString(const StringKey& key);
std::string readString(const StringKey& key, std::string_view otherDefault);
std::optional<std::int32_t> readIfPresent(const PresenceIntKey& key);
std::optional<std::string> readIfPresent(const PresenceStringKey& key);
// True when any value is stored under the key.
bool isPresent(std::string_view name);
inline bool isPresent(const PresenceIntKey& key) { return isPresent(key.name); }
inline bool isPresent(const PresenceStringKey& key) { return isPresent(key.name); }

// Writes are kept in memory until saveSettings(); writeAndSave does both, as most writers want.
void write(const IntKey& key, std::int32_t value);
void write(const BuiltIntKey& key, std::int32_t value);
void write(const DrawnIntKey& key, std::int32_t value);
void write(const FloatKey& key, float value);
void write(const StringKey& key, std::string_view value);
void write(const PresenceIntKey& key, std::int32_t value);
void write(const PresenceStringKey& key, std::string_view value);
void saveSettings();

template <class Key, class Value>
    requires requires(const Key& k, Value&& v) { write(k, static_cast<Value&&>(v)); }
void writeAndSave(const Key& key, Value&& value) {
    write(key, static_cast<Value&&>(value));
    saveSettings();
}

}  // namespace game
