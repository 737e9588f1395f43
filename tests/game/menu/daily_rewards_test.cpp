/*
 * Checks the daily reward track twice over: first as plain date arithmetic through
 * DailyManager::advance, then in the running menu scene with a pinned local date. The scene tests
 * write saved keys, launch, wait for the panel, tap its buttons and read back both the store and
 * the in-memory wallet. Keys must be written before launch, because the menu reads them as it
 * starts. A launch drops the state of the previous run but leaves the store alone, so two launches
 * in a row act as restarts of one install; the looping tests wipe the store between their cases.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "game/economy/effect_add_coin.h"
#include "game/menu/button_get_coin_daily.h"
#include "game/menu/daily_anim.h"
#include "main_menu_fixture.h"

namespace menu_test {
namespace {

using namespace game;

// The track moves by at most one step however long the gap is: from 1 to 9 March it goes from 2 to
// 3, not to 10. After step 7 it wraps to 1, and the step stays put when the date is equal or
// earlier.
TEST(DailyTrack, OnlyALaterCalendarDayMovesTheTrackOneStep) {
    struct Case {
        const char* what;
        int count;
        CalendarDay last, today;
        int expected;
        bool reset;
    };
    // The rows rule out comparing days or months on their own. 1 February follows 31 January
    // although 1 is less than 31, and 20 December 2025 comes before 10 January 2026 although both
    // its day and its month are larger.
    const Case cases[] = {
        {"next day", 1, {10, 3, 2026}, {11, 3, 2026}, 2, true},
        {"31 January to 1 February", 3, {31, 1, 2026}, {1, 2, 2026}, 4, true},
        {"31 December to 1 January", 5, {31, 12, 2026}, {1, 1, 2027}, 6, true},
        {"several days without play", 2, {1, 3, 2026}, {9, 3, 2026}, 3, true},
        {"the same day of the next month", 4, {15, 1, 2026}, {15, 2, 2026}, 5, true},
        {"step 7 then day 1", 7, {1, 3, 2026}, {2, 3, 2026}, 1, true},
        {"the same day", 4, {10, 3, 2026}, {10, 3, 2026}, 4, false},
        {"a day back", 4, {10, 3, 2026}, {9, 3, 2026}, 4, false},
        {"back to a later day of an earlier month", 4, {10, 1, 2026}, {20, 12, 2025}, 4, false},
        {"a track never counted", 0, {10, 3, 2026}, {10, 3, 2026}, 1, false},
    };
    for (const Case& c : cases) {
        const DailyManager::Step step = DailyManager::advance(c.count, c.last, c.today);
        EXPECT_EQ(step.dayCount, c.expected) << c.what;
        EXPECT_EQ(step.dailyReset, c.reset) << c.what;
        // The counted date moves to today only together with a reset. Otherwise the last date
        // comes back unchanged, so a clock set back cannot lower the mark that later days are
        // measured against.
        EXPECT_EQ(step.counted, c.reset ? c.today : c.last) << c.what;
    }
}

TEST_F(MainMenuTest, ANewDayResetsTheDailyFeaturesAndOpensTheNextStepAcrossMonthAndYearEnds) {
    struct Case {
        const char* last;  // the launch that counted the day before
        const char* now;
        int day, month, year;
    };
    const Case cases[] = {
        {"2026-01-31T20:00:00", "2026-02-01T08:00:00", 1, 2, 2026},
        {"2026-12-31T23:30:00", "2027-01-01T00:10:00", 1, 1, 2027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // The second launch expects step 2, so the launch on c.last has to leave the track at step
        // 1 with that date stored.
        writeAndSave(keys::firstTime, 0);
        writeAndSave(keys::dayCount, 1);
        launch(c.last);
        waitForDaily();
        tap("BtnCloseDaily");
        // Today's daily features get used up.
        write(keys::spin, 0);
        // These values differ from what the reset leaves behind, so the checks after the next
        // launch can tell a key that was reset from one that was never touched.
        write(keys::currentVideoDailyRW, 4);
        write(videoRwKey(2), 1);
        write(videoRwNumberKey(3), 2);
        write(keys::videoRW4Gift, "magnet");
        write(keys::videoRW5BoosterNumber, 3);
        write(keys::videoRWLeftToDay, 2);
        // A total of 12 is cleared by the new day, while the next test shows a total of 9
        // surviving it.
        write(keys::videoRWLeftTotal, 12);
        write(keys::videoRWLeftType, 2);
        saveSettings();

        launch(c.now);
        EXPECT_EQ(daily().dayCount, 2);
        EXPECT_EQ(readInt(keys::dayCount), 2);
        EXPECT_EQ(readInt(keys::dayLate), c.day);
        EXPECT_EQ(readInt(keys::monthLate), c.month);
        EXPECT_EQ(readInt(keys::yearLate), c.year);
        EXPECT_EQ(readInt(keys::spin), 1);
        EXPECT_EQ(readInt(keys::currentVideoDailyRW), 1);
        EXPECT_EQ(readInt(videoRwKey(2)), 0);
        EXPECT_EQ(readInt(videoRwNumberKey(3)), 0);
        EXPECT_EQ(readString(keys::videoRW4Gift), "");
        EXPECT_EQ(readInt(keys::videoRW5BoosterNumber), 0);
        EXPECT_EQ(readInt(keys::videoRWLeftToDay), 0);
        EXPECT_EQ(readInt(keys::videoRWLeftTotal), 0);
        EXPECT_EQ(readInt(keys::videoRWLeftType), 0);
        seconds(0.3);
        ASSERT_TRUE(daily().panelOpen());
        // Index 1 is day 2, the one button without its block. Day 1 was closed without a claim the
        // day before and is blocked as well, so a missed day cannot be claimed later.
        for (int i = 0; i < DailyManager::kDays; ++i)
            EXPECT_EQ(daily().btnGetCoin[static_cast<std::size_t>(i)]->block->activeSelf(), i != 1) << "day " << i + 1;
        // The scene is torn down before the store is wiped, so that nothing from the old run can
        // write into the empty store.
        endRun();
        freshStore();
    }
}

TEST_F(MainMenuTest, AVideoLeftBelowTenIsKeptAcrossTheReset) {
    returningPlayer(3, 9, 3, 2026, true);
    writeAndSave(keys::videoRWLeftTotal, 9);
    writeAndSave(keys::videoRWLeftType, 2);
    launch("2026-03-10T09:00:00");
    EXPECT_EQ(readInt(keys::videoRWLeftTotal), 9);
    EXPECT_EQ(readInt(keys::videoRWLeftType), 2);
}

TEST_F(MainMenuTest, StepSevenIsFollowedByDayOneAndTheOwnedCharacterMakesDaySevenPayCoins) {
    // Step 6 counted on 9 March makes the launch on the 10th count step 7.
    returningPlayer(6, 9, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    ASSERT_EQ(daily().dayCount, 7);
    waitForDaily();
    // The array starts at 0, so index 6 is day 7. The reference belongs to this launch's scene,
    // which is why the button is fetched again after the later launches.
    ButtonGetCoin_Daily& seven = *daily().btnGetCoin[6];
    EXPECT_EQ(seven.txtCoin->text, "Richman");
    EXPECT_FALSE(daily().btnX2->interactable) << "a character cannot be had twice";
    const int coins = CoinManager::coin;
    tap("Btn DAY 7");
    EXPECT_EQ(readInt(unlockedKey("RickMan")), 1);
    EXPECT_EQ(CoinManager::coin, coins);
    EXPECT_FALSE(daily().btnX2->interactable);
    seconds(0.8);
    EXPECT_EQ(EffectAddCoin::Instance->textContent->text, "Unlock Richman Character");
    // DAY 6 was seeded as claimed, so reading 0 here shows that the old claims are gone once day 7
    // is taken and the next round can be claimed afresh.
    for (int day = 1; day <= 6; ++day) EXPECT_EQ(readInt(dailyDayKey("DAY " + std::to_string(day))), 0);

    // A video reward that reaches the character day unclaimed still unlocks the character.
    writeAndSave(unlockedKey("RickMan"), 0);
    // With both the unlock and the claim undone, another launch on the same date stays on step 7
    // and offers it again.
    writeAndSave(dailyDayKey("DAY 7"), 0);
    launch("2026-03-10T10:00:00");
    waitForDaily();
    daily().SetX2Gift();
    EXPECT_EQ(readInt(unlockedKey("RickMan")), 1);
    EXPECT_EQ(readInt(dailyDayKey("DAY 7")), 1);
    EXPECT_FALSE(daily().btnX2->interactable);

    launch("2026-03-11T09:00:00");
    EXPECT_EQ(daily().dayCount, 1);
    waitForDaily();  // day 1 of the next round
    tap("BtnCloseDaily");

    // Round two reaches day 7 with Richman owned: "+" and the amount, paid in coins.
    returningPlayer(6, 16, 3, 2026, true);
    writeAndSave(dailyDayKey("DAY 7"), 0);  // as the claims of days 1 to 6 left it
    launch("2026-03-17T09:00:00");
    ButtonGetCoin_Daily& again = *daily().btnGetCoin[6];
    waitForDaily();
    // The launch found the character already unlocked and turned day 7 into 500 coins. Coins can
    // be doubled, so the video button is live this time.
    EXPECT_EQ(again.dailyType, DailyType::coin);
    EXPECT_EQ(again.txtCoin->text, "+500");
    EXPECT_TRUE(daily().btnX2->interactable);
    const int before = CoinManager::coin;
    tap("Btn DAY 7");
    EXPECT_EQ(CoinManager::coin, before + 500);
    seconds(0.8);
    EXPECT_EQ(EffectAddCoin::Instance->textCoin->text, "+ 500");
}

TEST_F(MainMenuTest, ATapThenTheVideoPaysTwiceInAllAndTheVideoFirstPaysTwiceAtOnce) {
    struct Case {
        int day;  // the track's step today
        bool videoFirst;
        bool coins;  // coins, or magnets on day 3
    };
    const Case cases[] = {{1, false, true}, {1, true, true}, {3, false, false}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.videoFirst ? ", video first" : ", tap first"));
        // The seed is one step behind and dated the day before, so the launch itself moves the
        // track to c.day. Day 1 is reached from a count of 0.
        returningPlayer(c.day - 1, 9, 3, 2026, true);
        writeAndSave(keys::coin, 1000);
        writeAndSave(keys::magnetNum, 0);
        launch("2026-03-10T09:00:00");
        waitForDaily();  // and the first video has loaded
        const std::string button = "Btn DAY " + std::to_string(c.day);
        const int unit = c.coins ? 100 : 1;
        // Measures the gain alone: coins above the seeded 1000, or magnets above the seeded 0. On
        // day 1 a tap gives 100 and the video brings it to 200; on day 3 the same steps give 1 and
        // 2.
        auto wallet = [&] { return c.coins ? CoinManager::coin - 1000 : readInt(keys::magnetNum); };
        EXPECT_TRUE(daily().btnX2->interactable);
        if (!c.videoFirst) {
            tap(button.c_str());
            EXPECT_EQ(wallet(), unit);
            EXPECT_TRUE(daily().btnX2->interactable) << "the video can still pay once more";
        }
        tap("BtnX2");
        watchVideo();
        EXPECT_EQ(wallet(), 2 * unit);
        EXPECT_FALSE(daily().btnX2->interactable);
        // Dropping the four characters of "Btn " leaves "DAY 1" or "DAY 3", the name the claim is
        // stored under.
        EXPECT_EQ(readInt(dailyDayKey(button.substr(4))), 1);
        tap(button.c_str());
        EXPECT_EQ(wallet(), 2 * unit) << "a claimed day pays no more";
        seconds(0.9);
        EXPECT_FALSE(shown("WinDaily")) << "nothing left today: the panel goes";
        EXPECT_FALSE(BadLogic::pause);
        // The overlay names a single unit in both orders, so it reads "+ 100" even when the video
        // paid 200 at once.
        EXPECT_EQ(EffectAddCoin::Instance->textCoin->text, "+ " + std::to_string(unit));
        endRun();
        freshStore();
    }
}

TEST_F(MainMenuTest, AClockPutBackGrantsNothingTwiceAndTheTrackGoesOnWhenItComesRight) {
    launch("2026-03-10T09:00:00");
    waitForDaily();
    tap("Btn DAY 1");
    writeAndSave(keys::spin, 0);  // today's free spin used
    const int coins = CoinManager::coin;

    // The dates go back a day, then into an earlier year with a larger month and day, then forward
    // to the original date at an earlier hour. The store carries over from one launch to the next.
    for (const char* back : {"2026-03-09T09:00:00", "2025-12-20T09:00:00", "2026-03-10T07:00:00"}) {
        SCOPED_TRACE(back);
        launch(back);
        seconds(1);
        EXPECT_EQ(readInt(keys::dayCount), 1);
        // The stored date has to stay at 10 March. If it followed the clock back to the 9th, the
        // third launch would see the 10th as a new day and grant the spin and a reward again.
        EXPECT_EQ(readInt(keys::dayLate), 10);
        EXPECT_EQ(readInt(keys::monthLate), 3);
        EXPECT_EQ(readInt(keys::yearLate), 2026);
        EXPECT_EQ(readInt(keys::spin), 0) << "no second free spin";
        EXPECT_FALSE(daily().panelOpen()) << "nothing to claim";
        EXPECT_EQ(CoinManager::coin, coins);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }

    launch("2026-03-11T09:00:00");
    EXPECT_EQ(readInt(keys::dayCount), 2);
    EXPECT_EQ(readInt(keys::spin), 1);
    waitForDaily();
}

TEST_F(MainMenuTest, APanelThatNeverFinishesShowingLiftsThePauseAfterItsGuardTime) {
    launch("2026-03-10T09:00:00");
    // Emptied before the panel opens a quarter second after launch, so the panel pauses the game
    // and then gets no end of its animation to release it.
    daily().dailyAnim->anim = {};  // its show animation cannot play
    seconds(0.3);
    EXPECT_TRUE(BadLogic::pause);
    // The panel opens at about 0.25 s, so the guard runs out at about 0.25 s plus kGuardSeconds.
    // The checks fall just before and just after that moment, and they count real time because the
    // pause stops game time.
    seconds(DailyAnim::kGuardSeconds - 0.1);
    EXPECT_TRUE(BadLogic::pause);
    seconds(0.2);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(shown("WinDaily"));
    EXPECT_FALSE(hub().blocker->activeSelf());
}

}  // namespace
}  // namespace menu_test
