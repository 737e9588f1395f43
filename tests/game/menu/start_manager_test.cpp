/*
 * Runs the menu hub in-process and checks what a player gets from it: starting coins, the timed
 * gift, video offers, the exit dialog, the way to the option screen and back, and the consent
 * question. The tests seed saved keys, launch at a chosen local time, then tap objects by name or
 * call the hub directly, and compare the wallet, the store and the texts on screen. Much of it
 * depends on whether the menu came from a fresh launch or from a return within the same run, since
 * the two treat the gift and the daily video differently. Waits are in real time, because open
 * panels stop or slow game time.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "game/battle/panel_go_battle.h"
#include "game/economy/coin_label.h"
#include "game/economy/effect_add_coin.h"
#include "game/scenes/economy_objects.h"
#include "main_menu_fixture.h"

namespace menu_test {
namespace {

using namespace game;

// The first launch starts from an empty store. The balance then goes from 768 to 868 with the
// day-1 reward of 100, and the second launch has to find exactly that.
TEST_F(MainMenuTest, FirstLaunchSetsUpTheSavedProgressAndTheSecondLaunchLoadsIt) {
    launch("2026-03-10T09:00:00");
    EXPECT_TRUE(hub().firstTimePlayGame);
    EXPECT_EQ(CoinManager::coin, StartManager::kStartCoins);
    EXPECT_EQ(readInt(keys::coin), 768);
    EXPECT_EQ(text("CoinHUD/CoinCounter/TextCoin"), "768") << "the counter on screen";
    EXPECT_EQ(readString(keys::currentChar), "GreenMan");
    EXPECT_EQ(readInt(unlockedKey("GreenMan")), 1);
    EXPECT_EQ(readInt(keys::firstTime), 1);
    EXPECT_EQ(readString(keys::lastday), "3/10/2026");
    EXPECT_EQ(readInt(keys::dayCount), 1);
    EXPECT_EQ(readInt(keys::dayLate), 10);
    EXPECT_EQ(readInt(keys::monthLate), 3);
    EXPECT_EQ(readInt(keys::yearLate), 2026);
    EXPECT_EQ(readInt(keys::spin), 1) << "a free spin to start with";

    // The day-1 reward panel comes up a quarter second after the menu, freezing the game.
    seconds(0.2);
    // The two checks at 0.2 s and 0.3 s bracket the quarter-second delay before the panel opens.
    EXPECT_FALSE(daily().panelOpen());
    seconds(0.1);
    EXPECT_TRUE(daily().panelOpen());
    EXPECT_TRUE(BadLogic::pause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    seconds(0.4);  // grown in
    tap("Btn DAY 1");
    EXPECT_EQ(CoinManager::coin, 868);
    tap("BtnCloseDaily");
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the menu runs again";

    // A second start the same day: the balance comes from the store and the claimed day stays shut.
    CoinManager::coin = 5;
    launch("2026-03-10T18:00:00");
    EXPECT_FALSE(hub().firstTimePlayGame);
    // The launch zeroes the in-memory balance before the menu loads, so 868 can only have come
    // from the store.
    EXPECT_EQ(CoinManager::coin, 868);
    EXPECT_EQ(readString(keys::currentChar), "GreenMan");
    // Well past the quarter second at which an unclaimed reward would have opened the panel.
    seconds(1);
    EXPECT_FALSE(daily().panelOpen());
    EXPECT_EQ(readInt(keys::dayCount), 1);
}

TEST_F(MainMenuTest, AFreshLaunchRestartsTheGiftWhileALaterVisitKeepsIt) {
    returningPlayer(1, 10, 3, 2026, true);
    // Leftovers of an earlier run: 42 seconds to go and a 500-coin gift. A fresh launch drops both
    // and starts again at 100 coins and three minutes.
    writeAndSave(keys::giftTime, 42);
    writeAndSave(keys::countDownCoin, 500);
    launch("2026-03-10T09:00:00");
    EXPECT_EQ(text("TxtCoinReward"), "+100");
    EXPECT_EQ(text("TxtTimeCountDown"), "03:00");
    EXPECT_EQ(readInt(keys::countDownCoin), 0);

    // Twelve ticks take 180 down to 168, which is 02:48. The extra 0.05 s makes sure the twelfth
    // tick has happened.
    seconds(12.05);
    EXPECT_EQ(text("TxtTimeCountDown"), "02:48");
    // A return to the menu reads the amount from the store, so the changed value shows up as
    // "+500", where the launch above had reset it.
    writeAndSave(keys::countDownCoin, 500);
    returnToMenu();  // 12 s into the run: not a fresh launch
    EXPECT_EQ(text("TxtCoinReward"), "+500");
    EXPECT_EQ(text("TxtTimeCountDown"), "02:48");
    // The count goes on from 168 to 167 instead of starting again at 180.
    seconds(1.05);
    EXPECT_EQ(text("TxtTimeCountDown"), "02:47");
}

TEST_F(MainMenuTest, TheGiftCountsDownThreeMinutesAndThreeClaimsInOneLaunchPay100200300) {
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    const int start = CoinManager::coin;
    auto& claim = *hub().btnCountDownReward;
    seconds(1.05);
    EXPECT_EQ(text("TxtTimeCountDown"), "02:59");
    EXPECT_FALSE(claim.interactable);
    tap("BtnCountDownReward");
    EXPECT_EQ(CoinManager::coin, start) << "a counting gift pays nothing";
    // Calls the claim directly, past the disabled button, so the hub itself has to refuse while
    // the gift is still counting.
    hub().GetReward();
    EXPECT_EQ(CoinManager::coin, start) << "nor does a claim from elsewhere";

    int paid = 0;
    for (int n = 1; n <= 3; ++n) {
        // The limit of 200 s ends the wait if the gift never becomes claimable, and the checks
        // below then fail instead of the test hanging.
        const double before = realtime();
        while (!hub().giftClaimable() && realtime() - before < 200) frames(30);
        // The first wait begins 1.05 s into the count, which leaves about 179 s. The later ones
        // begin about 0.8 s after the claim that restarted the count, and the tolerance of 1 s
        // absorbs that along with the steps of 30 frames.
        EXPECT_NEAR(realtime() - before, n == 1 ? 179 : 180, 1.0) << "claim " << n;
        EXPECT_EQ(text("TxtTimeCountDown"), "Claim");
        EXPECT_TRUE(claim.interactable);
        EXPECT_TRUE(shown("GiftBoxOpen"));
        EXPECT_FALSE(shown("GiftBoxClose"));
        // The full 180 is stored as soon as the gift is ready, before it is claimed. That is why
        // leaving the menu at this point starts a new count.
        EXPECT_EQ(readInt(keys::giftTime), 180) << "stored for the next count";
        tap("BtnCountDownReward");
        // The gift grows by 100 with each claim, so the running total is 100, then 300, then 600.
        paid += 100 * n;
        EXPECT_EQ(CoinManager::coin, start + paid) << "claim " << n;
        EXPECT_EQ(readInt(keys::coin), start + paid);
        EXPECT_EQ(text("TxtCoinReward"), "+" + std::to_string(100 * (n + 1)));
        EXPECT_FALSE(shown("GiftBoxOpen"));
        EXPECT_TRUE(shown("GiftBoxClose"));
        EXPECT_EQ(text("TxtTimeCountDown"), "03:00");
        seconds(0.8);
        EXPECT_EQ(EffectAddCoin::Instance->textCoin->text, "+ " + std::to_string(100 * n)) << "the gain overlay";
        EXPECT_EQ(text("CoinHUD/CoinCounter/TextCoin"), std::to_string(start + paid));
    }
    EXPECT_EQ(text("TxtCoinReward"), "+400");
}

TEST_F(MainMenuTest, LeavingWhileClaimShowsAndComingBackCountsFrom180Again) {
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    while (!hub().giftClaimable()) frames(30);
    // The gift is left unclaimed on purpose. The store already holds 180 at this point, so the
    // returning menu counts from 03:00 and the ready gift is not carried over.
    returnToMenu();
    EXPECT_FALSE(hub().giftClaimable());
    EXPECT_EQ(text("TxtTimeCountDown"), "03:00");
    EXPECT_FALSE(hub().btnCountDownReward->interactable);
    seconds(1.05);
    EXPECT_EQ(text("TxtTimeCountDown"), "02:59");
}

TEST_F(MainMenuTest, VideoOffersPayThroughTheWalletAndTheBadgeIsOnlyADisplay) {
    returningPlayer(1, 10, 3, 2026, true);
    writeAndSave(keys::videoMainMenuCount, 1);
    writeAndSave(keys::coin, 0);
    launch("2026-03-10T09:00:00");
    EXPECT_TRUE(shown("ImgCount"));
    EXPECT_EQ(text("TxtCountVideo"), "1");
    seconds(0.6);  // the first video loads

    tap("BtnVideoCoins");
    watchVideo();
    const int first = CoinManager::coin;
    // The payout varies between 100 and 250, so the test checks its bounds and then compares the
    // store with the wallet for the exact amount.
    EXPECT_GE(first, 100);
    EXPECT_LE(first, 250);
    EXPECT_EQ(readInt(keys::coin), first);
    EXPECT_EQ(readInt(keys::videoMainMenuCount), 0);
    EXPECT_FALSE(shown("ImgCount"));

    seconds(0.6);
    tap("BtnVideoCoins");
    watchVideo();
    EXPECT_GE(CoinManager::coin - first, 100) << "the offer still pays";
    EXPECT_LE(CoinManager::coin - first, 250);
    // The counter goes from 1 to 0 to -1 without stopping at zero and does not limit the payout.
    // The badge is hidden at 0 and below.
    EXPECT_EQ(readInt(keys::videoMainMenuCount), -1);
    EXPECT_FALSE(shown("ImgCount"));

    // Closed before its end: nothing. The counter's own offer pays its 200.
    const int before = CoinManager::coin;
    seconds(0.6);
    tap("BtnVideoCoins");
    // The launch sets videos to last 1 s, so closing after 0.3 s is too early for a reward, while
    // watchVideo waits 1.3 s.
    seconds(0.3);
    tap("AdClose");
    frames(2);
    EXPECT_EQ(CoinManager::coin, before);
    seconds(0.6);
    tap("CoinVideo");
    watchVideo();
    EXPECT_EQ(CoinManager::coin, before + kVideoCoins);
}

TEST_F(MainMenuTest, TheDailyVideoPanelCheckOpensItOnceAReturnComesAfter25Seconds) {
    returningPlayer(1, 10, 3, 2026, true);
    writeAndSave(keys::showDailyVideo, 1);  // left over from the last launch
    launch("2026-03-10T09:00:00");
    // The menu makes its check 3 s after it starts. Looking at 2.9 s and again at 3.1 s catches
    // the key changing from 1 to 0.
    seconds(2.9);
    EXPECT_EQ(readInt(keys::showDailyVideo), 1);
    seconds(0.2);
    EXPECT_EQ(readInt(keys::showDailyVideo), 0) << "a new launch offers it again";

    // 2.9, 0.2 and 16.9 add up to 20 s since launch. The check of the returned menu falls at 23 s,
    // short of the 25 s the panel needs.
    seconds(16.9);  // a return at 20 s: its check at 23 s is still too early
    returnToMenu();
    seconds(3.1);
    EXPECT_EQ(readInt(keys::showDailyVideo), 0);

    returnToMenu();  // at 23 s: the check at 26 s opens the panel
    seconds(2.9);
    EXPECT_EQ(readInt(keys::showDailyVideo), 0);
    seconds(0.2);
    EXPECT_EQ(readInt(keys::showDailyVideo), 1);

    returnToMenu();
    // A fresh launch clears the key at its check, but a return leaves it at 1, so the panel is not
    // opened again in this run.
    seconds(3.1);
    EXPECT_EQ(readInt(keys::showDailyVideo), 1) << "once per launch";
}

TEST_F(MainMenuTest, EscapeOrAPadsBackOpensTheExitDialogAndQuittingSavesAndEnds) {
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    seconds(2.05);
    press("Escape");
    seconds(0.4);
    EXPECT_TRUE(shown("PanelExit"));
    EXPECT_TRUE(hub().blocker->activeSelf());
    // The tap lands on the centre of the title button, but the blocker over it takes the touch, so
    // the option screen does not open.
    tap("Button Player1");
    EXPECT_FALSE(Skirmish::GameManager::instance->CharCustomize) << "the title behind the dialog is covered";
    press("Escape");
    EXPECT_FALSE(hub().panelExit->activeSelf()) << "back closes it";
    // The blocker is switched off a frame after the panel it belongs to, so it cannot be checked
    // straight after the key press.
    frames(1);
    EXPECT_FALSE(hub().blocker->activeSelf());

    for (const char* key : {"Pad1 Back", "Pad2 Back", "Pad1 Start"}) {
        press(key);
        EXPECT_TRUE(hub().panelExit->activeSelf()) << key;
        seconds(0.4);
        tap("BtnExitNo");
        EXPECT_FALSE(hub().panelExit->activeSelf()) << key;
    }
    // Closing the dialog with back or with No must not have asked the engine to quit; only Yes
    // does that.
    EXPECT_FALSE(eng_.quitRequested());

    press("Escape");
    seconds(0.4);
    tap("BtnExitYes");
    EXPECT_TRUE(eng_.quitRequested());
    // The gift's count-down is written every second without a save of its own: the quit saves it.
    engine::SettingsStore reader;
    // A second reader opened on the file sees only what was really saved, not values still held in
    // memory by the game's own store.
    ASSERT_TRUE(reader.open(engine::SettingsStore::fileIn(file_.dir)));
    // The waits above add up to more than 4 s, so at least three ticks have passed and 180 has
    // come down to 177 or less.
    EXPECT_LE(reader.getInt("time"), 177);
}

TEST_F(MainMenuTest, ProfileNameAndLevelChoiceSayComingSoonAndChangeNothingElse) {
    // Set before the launch, because the level panel is built while the menu loads.
    StartManager::setMapPanelBuilder({});  // a build without the stunt mode's level panel
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    seconds(0.5);
    for (const char* button : {"BtnProfile", "BtnName", "BtnPlay"}) {
        tap(button);
        EXPECT_TRUE(shown("SoonNote")) << button;
        // The note is only a message: unlike a panel it does not pause the game, slow time or
        // raise the blocker.
        EXPECT_FALSE(BadLogic::pause) << button;
        EXPECT_EQ(engine::Time::timeScale(), 1) << button;
        EXPECT_FALSE(hub().blocker->activeSelf()) << button;
        seconds(2);
        EXPECT_FALSE(shown("SoonNote")) << button << ": the note goes by itself";
    }
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
}

TEST_F(MainMenuTest, ARegisteredLevelPanelOpensFromTheLevelChoiceOverAFrozenMenu) {
    // The builder returns its object without hiding it, so the hub has to do that before the first
    // frame is shown.
    StartManager::setMapPanelBuilder([](engine::Scene& s) { return &s.createObject("PanelMap"); });
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    // The builder is static and outlives this test. The panel exists after the launch, so clearing
    // the builder now keeps it out of later tests.
    StartManager::setMapPanelBuilder({});
    ASSERT_TRUE(hub().panelMap);
    EXPECT_FALSE(hub().panelMap->activeSelf()) << "hidden before the first frame";
    seconds(0.5);
    tap("BtnPlay");
    EXPECT_TRUE(hub().panelMap->activeSelf());
    EXPECT_FALSE(shown("SoonNote"));
    EXPECT_TRUE(BadLogic::pause);
    // The level panel slows time to 0.002 where the daily panel stops it at 0, so code that tests
    // for a scale of exactly zero does not see this menu as stopped.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.002f);
    EXPECT_TRUE(hub().blocker->activeSelf());
    press("Escape");
    EXPECT_FALSE(hub().panelMap->activeSelf());
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MainMenuTest, TheOptionScreenSetsTheHubAsideAndEveryWayHomeLandsOnIt) {
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    seconds(3.5);
    EXPECT_TRUE(CASManager::Instance->bannerView()->isVisible()) << "the banner 3 s in";
    tap("Button Player1");
    auto& gm = *Skirmish::GameManager::instance;
    EXPECT_TRUE(gm.CharCustomize);
    EXPECT_FALSE(shown("MainMenu"));
    EXPECT_FALSE(shown("CoinHUD"));
    EXPECT_FALSE(CASManager::Instance->bannerView()->isVisible()) << "it would cover the arena";

    press("Escape");  // the option screen's home
    seconds(1);
    EXPECT_EQ(eng_.scenes().activeSceneName(), "Menu");
    // Read through the instance again, because gm was bound to the manager that existed before the
    // way home.
    EXPECT_FALSE(Skirmish::GameManager::instance->CharCustomize);
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(shown("CoinHUD"));
    EXPECT_TRUE(shown("Bouton Selection")) << "the duel's modes stand in the middle of the hub";

    // The battle entry of the hub is the ladder's panel.
    hub().clickBattle();
    EXPECT_TRUE(panelGoBattle::Instance->thisPanel->activeSelf());
    press("Escape");
    seconds(0.5);
    EXPECT_FALSE(panelGoBattle::Instance->thisPanel->activeSelf());
}

TEST_F(MainMenuTest, TheGiftPanelPaysItsCoinsThroughTheWalletOnce) {
    returningPlayer(1, 10, 3, 2026, true);
    launch("2026-03-10T09:00:00");
    seconds(0.5);
    const int start = CoinManager::coin;
    // The amount is set before the panel opens, and the panel then shows it as "+300".
    hub().SetGiftCoin(300);
    hub().PanelGift(1);
    frames(1);
    EXPECT_EQ(text("TxtGiftCoin"), "+300");
    EXPECT_TRUE(hub().blocker->activeSelf());
    tap("BtnGetGift");
    EXPECT_EQ(CoinManager::coin, start + 300);
    EXPECT_EQ(readInt(keys::coin), start + 300);
    EXPECT_EQ(hub().giftcoin, 0);
    EXPECT_FALSE(hub().panelGift->activeSelf());
    seconds(0.8);
    EXPECT_EQ(EffectAddCoin::Instance->textCoin->text, "+ 300");
    // The claim set giftcoin back to 0, so a second call finds nothing to add and the balance
    // stays at 300 above the start.
    hub().GetGift();
    EXPECT_EQ(CoinManager::coin, start + 300) << "nothing left to pay";
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

using namespace game;

TEST_F(MainMenuTest, TheConsentQuestionShowsInFrontOfTheHubAndTodaysRewardWaitsForTheAnswer) {
    // Replaces the English set by the fixture, under which the other tests get no question. It has
    // to come before the launch, since the hub decides while starting.
    platform::Device::setLanguageOverride("French");
    launch("2026-03-10T09:00:00");
    frames(1);
    ASSERT_TRUE(shown("Gdp"));
    EXPECT_TRUE(hub().consentPending());
    EXPECT_FALSE(shown("MainMenu")) << "the hub's canvas would cover it";
    EXPECT_FALSE(shown("CoinHUD"));
    // Four times the usual quarter-second delay, so the daily panel is being held back by the open
    // question and not merely late.
    seconds(1);
    EXPECT_FALSE(daily().panelOpen());

    tap("AcceptGDPR");
    EXPECT_FALSE(shown("Gdp"));
    EXPECT_EQ(readInt(keys::eu), 1);
    EXPECT_TRUE(shown("MainMenu"));
    EXPECT_TRUE(shown("CoinHUD"));
    // One frame after the answer is enough; the quarter-second delay of a normal start does not
    // run again.
    frames(1);
    EXPECT_TRUE(daily().panelOpen()) << "then today's reward";
}

}  // namespace
}  // namespace menu_test
