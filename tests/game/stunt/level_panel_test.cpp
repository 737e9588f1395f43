#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/saved_keys.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/stunt/select/button_choose_map.h"
#include "game/stunt/select/scroll_view_map.h"
#include "game/stunt/select/select_map_manager.h"
#include "game/stunt/select/unlock_map_by_video.h"
#include "stunt_ui_fixture.h"

namespace stunt_test {
namespace {

using game::CoinManager;
using game::readInt;
using game::SelectMapManager;
using game::unlockedKey;

// The level panel on its own screen ("Levels"), as the menu's level choice opens it.
class LevelPanelTest : public StuntUiTest {
protected:
    void SetUp() override {
        load("Levels");
        seconds(0.5f);  // the panel's pop-up has settled
    }
    SelectMapManager& panel() { return *SelectMapManager::Instance; }
    game::ButtonChooseMap& level(int i) { return *panel().btnsChooseMap.at(static_cast<std::size_t>(i)); }
    engine::UiRect& list() { return *panel().ScrollViewLevel; }
    // Levels offered for videos, as the panel's data would list them.
    void offer(std::vector<int> levels) {
        panel().listMapUnlockByVideo = std::move(levels);
        panel().mapvideo1 = panel().mapvideo2 = 0;
        panel().SetSttMap();
        frames(2);
    }
};

// The first level is always open; the others are bought with coins on their lock, and a balance
// short of the price changes nothing.
TEST_F(LevelPanelTest, LevelsAreBoughtOnlyWithEnoughCoins) {
    ASSERT_GE(game::stuntLevelCount(), 3);
    EXPECT_EQ(readInt(unlockedKey("SIMPLE STAIRS")), 1);
    EXPECT_TRUE(level(0).unlocked);
    EXPECT_FALSE(level(0).panelBlock->activeSelf());
    game::ButtonChooseMap& second = level(1);
    ASSERT_FALSE(second.unlocked);
    ASSERT_GT(second.price, 0);
    EXPECT_EQ(second.key, game::stuntLevelInfo(1).id);

    CoinManager::coin = second.price - 1;
    tap(*second.panelBlock);
    EXPECT_FALSE(second.unlocked);
    EXPECT_EQ(CoinManager::coin, second.price - 1);
    EXPECT_EQ(readInt(unlockedKey(second.key)), 0);
    EXPECT_TRUE(second.panelBlock->activeSelf());

    CoinManager::coin = second.price + 7;
    tap(*second.panelBlock);
    EXPECT_TRUE(second.unlocked);
    EXPECT_EQ(CoinManager::coin, 7);
    EXPECT_EQ(panel().txtCoin->text, "7");
    EXPECT_FALSE(second.panelBlock->activeSelf());
    restart("Levels");
    EXPECT_EQ(CoinManager::coin, 7);
    EXPECT_TRUE(level(1).unlocked);
}

// Choosing an open level fades out and starts the stunt scene on it half a second later; a
// locked level cannot be chosen.
TEST_F(LevelPanelTest, ChoosingAnOpenLevelStartsItsRun) {
    level(1).clickChooseMap();
    seconds(0.7f);
    EXPECT_EQ(eng.scenes().activeSceneName(), "Levels") << "locked";
    CoinManager::coin = 100000;
    tap(*level(1).panelBlock);
    ASSERT_TRUE(level(1).unlocked);
    tap(level(1).gameObject());
    frames(2);
    EXPECT_EQ(game::BadLogic::nameMap, 1);
    EXPECT_EQ(eng.scenes().activeSceneName(), "Levels") << "the fade first";
    seconds(0.6f);
    EXPECT_EQ(eng.scenes().activeSceneName(), "TEST");
}

// Video levels: the needed count is drawn once from index - 18 to index - 13 and kept; a level of
// index 13 or below is claimable at once; the offers take room from the list until every video
// level is open, also when the last one is bought with coins.
TEST_F(LevelPanelTest, VideoOffersFollowTheVideoLevelsLeft) {
    // The shipped list: the first two locked video levels are offered beside a narrowed list.
    const std::vector<int> shipped = panel().listMapUnlockByVideo;
    ASSERT_GE(shipped.size(), 2u);
    EXPECT_TRUE(panel().BtnVideo1->gameObject().activeSelf());
    EXPECT_TRUE(panel().BtnVideo2->gameObject().activeSelf());
    EXPECT_EQ(panel().mapvideo1, shipped[0]);
    EXPECT_EQ(panel().mapvideo2, shipped[1]);
    const float wide = list().size().x + 214;
    EXPECT_NEAR(list().anchoredPosition.x, -107.5f, 0.01f);

    offer({1, 2});
    game::UnlockMapByVideo& first = *panel().BtnVideo1;
    game::UnlockMapByVideo& second = *panel().BtnVideo2;
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(panel().mapvideo1, 1);
    EXPECT_EQ(panel().mapvideo2, 2);
    EXPECT_NEAR(list().size().x, wide - 214, 0.5f) << "the list makes room for the offers";
    EXPECT_NEAR(list().anchoredPosition.x, -107.5f, 0.01f);
    EXPECT_TRUE(engine::Log::contains("level list at -107.5, -102.91"));
    for (game::UnlockMapByVideo* o : {&first, &second}) {
        EXPECT_GE(o->videoNum, o->index - 18);
        EXPECT_LE(o->videoNum, o->index - 13);
        EXPECT_LE(o->videoNum, 0) << "claimable at once";
        EXPECT_FALSE(o->panelBlock->activeSelf());
        EXPECT_TRUE(o->btnClaim->interactable);
    }
    const int drawn = first.videoNum;
    offer({1, 2});
    EXPECT_EQ(first.videoNum, drawn) << "kept, not drawn again";
    EXPECT_EQ(readInt(game::videoUnlockKey(first.key), 99), drawn);

    // Buying the second one with coins leaves one offer.
    CoinManager::coin = 100000;
    tap(*level(2).panelBlock);
    ASSERT_TRUE(level(2).unlocked);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf()) << "one video level left: one offer";
    EXPECT_NEAR(list().size().x, wide - 214, 0.5f);

    // Claiming the last one widens the list again and hides both offers.
    tap(first.btnClaim->gameObject());
    EXPECT_EQ(readInt(unlockedKey(first.key)), 1);
    EXPECT_TRUE(level(1).unlocked);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_NEAR(list().size().x, wide, 0.5f);
    EXPECT_NEAR(list().anchoredPosition.x, -0.5f, 0.01f);
}

// An offer that needs videos counts each completed one in the store across restarts and lets
// the level be claimed only once the count is reached.
TEST_F(LevelPanelTest, VideoLevelUnlocksOnceItsCountIsWatchedAcrossRestarts) {
    offer({1});
    game::UnlockMapByVideo& o = *panel().BtnVideo1;
    // A level far enough in the list to need videos: its count as if drawn then.
    game::writeAndSave(game::videoUnlockKey(o.key), 2);
    offer({1});
    ASSERT_EQ(o.videoNum, 2);
    EXPECT_TRUE(o.panelBlock->activeSelf());
    EXPECT_FALSE(o.btnClaim->interactable);
    EXPECT_EQ(o.txtPriceVideo->text, "0/2");
    const engine::UiGraphic* hit = events.raycast(centre(o.btnClaim->gameObject()));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "btnWatch") << "the watch button covers the claim button";

    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        ads();
        seconds(0.2f);
        game::UnlockMapByVideo& now = *panel().BtnVideo1;
        EXPECT_EQ(now.currentVideoNum, watched - 1);
        tap(object("LevelCanvas/PanelSelectMap/BtnVideo1/panelBlock/btnWatch"));
        watchToTheEnd();
        EXPECT_EQ(readInt(game::currentVideoUnlockKey(now.key)), watched);
        EXPECT_EQ(now.txtPriceVideo->text, std::to_string(watched) + "/2");
        EXPECT_EQ(now.btnClaim->interactable, watched == 2);
        restart("Levels");
        offer({1});
    }
    game::UnlockMapByVideo& ready = *panel().BtnVideo1;
    EXPECT_FALSE(ready.panelBlock->activeSelf());
    tap(ready.btnClaim->gameObject());
    EXPECT_TRUE(level(1).unlocked);
    EXPECT_FALSE(panel().BtnVideo1->gameObject().activeSelf());
}

// The row scrolls with the wheel, a drag and the keys, and stays within its bounds.
TEST_F(LevelPanelTest, LevelRowScrollsWithinItsBounds) {
    game::ScrollViewMap& clamp = *panel().scrollView;
    engine::UiRect& content = *clamp.rectContent;
    // A row longer than the view, as with every level file in place.
    panel().contentWidth = list().size().x + 900;
    panel().CheckLayoutMap();
    ASSERT_NEAR(clamp.minX, -900, 0.5f);
    ASSERT_EQ(clamp.maxX, 0);
    const engine::Vec2 over = centre(list().gameObject());
    auto x = [&] { return content.anchoredPosition.x; };

    EXPECT_FLOAT_EQ(x(), 0);
    wheel(over, -2);  // toward the user: on along the row
    EXPECT_LT(x(), -200);
    wheel(over, 5);
    EXPECT_FLOAT_EQ(x(), 0) << "clamped at the start";
    drag(over, over - engine::Vec2{300, 0});
    EXPECT_NEAR(x(), -300, 2);
    press("Right");
    EXPECT_LT(x(), -400);
    press("End");
    EXPECT_FLOAT_EQ(x(), -900);
    drag(over, over - engine::Vec2{400, 0});
    press("PageDown");
    EXPECT_FLOAT_EQ(x(), -900) << "clamped at the end";
    press("Home");
    EXPECT_FLOAT_EQ(x(), 0);
    // Dragging over a level card scrolls too, and does not choose the level.
    drag(centre(level(0).gameObject()), centre(level(0).gameObject()) - engine::Vec2{200, 0});
    EXPECT_NEAR(x(), -200, 2);
    seconds(0.7f);
    EXPECT_EQ(eng.scenes().activeSceneName(), "Levels");
}

}  // namespace
}  // namespace stunt_test
