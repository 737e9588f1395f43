#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/saved_keys.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/select/character_select_manager.h"
#include "game/stunt/select/item_character.h"
#include "game/stunt/select/item_vehicle_script.h"
#include "game/stunt/select/scroll_view_script.h"
#include "game/stunt/select/vehicle_select_manager.h"
#include "game/stunt/vehicles_manager.h"
#include "stunt_ui_fixture.h"

namespace stunt_test {
namespace {

using game::CoinManager;
using game::readInt;
using game::unlockedKey;

// The play screen's vehicle and character panels as the stunt scene builds them, used with
// taps, drags, the wheel and keys.
class ChoicePanelsTest : public StuntUiTest {
protected:
    void SetUp() override { load("TEST"); }
    game::PlayerControlManager& control() { return *game::PlayerControlManager::Instance; }
    game::VehicleSelectManager& vehicles() { return *game::VehicleSelectManager::Instance; }
    game::CharacterSelectManager& characters() { return *game::CharacterSelectManager::Instance; }
    game::ItemVehicleScript& vehicle(const std::string& name) {
        for (auto& v : vehicles().itemVehicles)
            if (v && v->keyName == name) return *v;
        ADD_FAILURE() << "no vehicle entry " << name;
        return *vehicles().itemVehicles.front();
    }
    game::ItemCharacter& character(const std::string& name) {
        for (auto& c : characters().itemCharacters)
            if (c && c->keyName == name) return *c;
        ADD_FAILURE() << "no character entry " << name;
        return *characters().itemCharacters.front();
    }
    void openVehicles() {
        tap("StuntCanvas/panelUIGPL/btnVehicle");
        seconds(0.4f);
    }
    void openCharacters() {
        tap("StuntCanvas/panelUIGPL/btnCharacter");
        seconds(0.4f);
    }
    // Brings an entry's row into the list's view with the keyboard, as a player scrolls to it.
    void scrollTo(game::UnlockEntry& e) {
        engine::GameObject& row = e.gameObject();
        auto* view = row.parent()->parent()->getComponent<engine::UiRect>();
        for (int i = 0; i < 40 && !view->containsScreenPoint(row.getComponent<engine::UiRect>()->screenCenter()); ++i) press("Down");
    }
};

// Buying with coins: the price is taken and the key written only when the balance covers it;
// exactly the price leaves nothing; both survive a restart.
TEST_F(ChoicePanelsTest, CoinUnlocksChargeOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance;
        bool bought;
        int left;
    };
    const int price = vehicle("CHAIR").price;
    ASSERT_GT(price, 0);
    for (const Case c : {Case{price - 1, false, price - 1}, Case{price, true, 0}, Case{price + 250, true, 250}}) {
        SCOPED_TRACE(c.balance);
        game::write(unlockedKey("CHAIR"), 0);
        CoinManager::coin = c.balance;
        CoinManager::UpCoin();
        restart("TEST");
        openVehicles();
        game::ItemVehicleScript& chair = vehicle("CHAIR");
        ASSERT_FALSE(chair.unlocked);
        scrollTo(chair);
        tap(chair.btnUnlock->gameObject());
        EXPECT_EQ(chair.unlocked, c.bought);
        EXPECT_EQ(CoinManager::coin, c.left);
        EXPECT_EQ(chair.btnUnlock->gameObject().activeSelf(), !c.bought);
        restart("TEST");
        EXPECT_EQ(CoinManager::coin, c.left) << "the balance as saved";
        EXPECT_EQ(readInt(unlockedKey("CHAIR")), c.bought ? 1 : 0);
        EXPECT_EQ(vehicle("CHAIR").unlocked, c.bought);
    }
}

// A video entry counts every completed video in the store, across restarts, and unlocks on the
// last one; an abandoned video counts nothing; the needed count is kept once drawn.
TEST_F(ChoicePanelsTest, VideoUnlockReachesItsCountAcrossRestarts) {
    game::ItemVehicleScript& scooter = vehicle("SCOOTER");
    ASSERT_TRUE(scooter.isUnlockByVideo);
    const int needed = scooter.videoNum;
    ASSERT_EQ(needed, 2);
    EXPECT_EQ(scooter.txtVideoNum->text, "0/2");
    EXPECT_EQ(readInt(game::videoNumKey("SCOOTER"), -1), 2) << "the needed count is stored when drawn";

    openVehicles();
    ads();
    seconds(0.2f);
    scrollTo(scooter);
    tap(scooter.btnUnlock->gameObject());
    seconds(0.3f);
    tap("AdClose");  // closed before its end: nothing counts
    frames(3);
    EXPECT_EQ(readInt(game::currentVideoNumKey("SCOOTER")), 0);

    for (int watched = 1; watched <= needed; ++watched) {
        SCOPED_TRACE(watched);
        if (watched > 1) {
            restart("TEST");
            openVehicles();
        }
        ads();
        seconds(0.2f);
        game::ItemVehicleScript& v = vehicle("SCOOTER");
        EXPECT_EQ(v.currentVideoNum, watched - 1) << "read back from the store";
        EXPECT_FALSE(v.unlocked);
        scrollTo(v);
        tap(v.btnUnlock->gameObject());
        watchToTheEnd();
        EXPECT_EQ(readInt(game::currentVideoNumKey("SCOOTER")), watched);
        EXPECT_EQ(v.txtVideoNum->text, std::to_string(watched) + "/2");
        EXPECT_EQ(v.unlocked, watched == needed);
    }
    restart("TEST");
    EXPECT_TRUE(vehicle("SCOOTER").unlocked);
    EXPECT_FALSE(vehicle("SCOOTER").btnUnlock->gameObject().activeSelf());
    EXPECT_EQ(readInt(game::videoNumKey("SCOOTER"), -1), 2) << "the count drawn once is kept";
}

// Choosing: a locked row's lock covers it, so a tap buys rather than chooses; an owned vehicle
// rides, the no-vehicle row rides without one, a character is stored and dresses the next rider.
TEST_F(ChoicePanelsTest, OnlyOwnedRowsCanBeChosen) {
    openVehicles();
    game::ItemVehicleScript& jeep = vehicle("JEEP");
    scrollTo(jeep);
    tap(jeep.gameObject());  // the row's centre: under the lock
    EXPECT_FALSE(control().isVehicles) << "a locked row is not chosen";
    EXPECT_TRUE(vehicles().isShown());

    CoinManager::coin = 5000;
    tap(jeep.gameObject());  // the same tap now buys it
    ASSERT_TRUE(jeep.unlocked);
    EXPECT_EQ(CoinManager::coin, 5000 - jeep.price);
    tap(jeep.gameObject());  // and the next chooses it
    seconds(0.5f);
    EXPECT_TRUE(control().isVehicles);
    EXPECT_EQ(game::VehiclesManager::Instance->indexVehicles, 6);
    EXPECT_FALSE(vehicles().isShown()) << "the panel closes after a choice";

    EXPECT_FALSE(vehicles().panel->activeSelf()) << "slid away and switched off";
    openVehicles();
    game::ItemVehicleScript& none = *vehicles().itemVehicles.front();
    ASSERT_TRUE(none.notVehicle);
    EXPECT_TRUE(none.unlocked);
    EXPECT_EQ(none.txtName->text, "NONE");
    press("Home");
    tap(none.gameObject());
    seconds(0.5f);
    EXPECT_FALSE(control().isVehicles);
    ASSERT_TRUE(control().playerMovement);

    openCharacters();
    game::ItemCharacter& plain = *characters().itemCharacters.front();
    EXPECT_EQ(plain.txtName->text, "StickMan");
    game::ItemCharacter& red = character("RedMan");
    scrollTo(red);
    tap(red.gameObject());
    ASSERT_TRUE(red.unlocked);
    tap(red.gameObject());
    seconds(0.5f);
    EXPECT_EQ(game::readString(game::keys::currentChar), "RedMan");
    EXPECT_FALSE(characters().isShown());
}

// A character priced -1 is not for sale: no price, coin or video shows, and a tap changes nothing.
TEST_F(ChoicePanelsTest, CharactersNotForSaleCannotBeBought) {
    CoinManager::coin = 1000000;
    game::ItemCharacter& cell = character("Cell");
    ASSERT_EQ(cell.price, -1);
    EXPECT_FALSE(cell.txtPrice->gameObject().activeSelf());
    EXPECT_FALSE(cell.coinIcon->activeSelf());
    EXPECT_FALSE(cell.ImgVideo->activeSelf());
    openCharacters();
    scrollTo(cell);
    tap(cell.btnUnlock->gameObject());
    EXPECT_FALSE(cell.unlocked);
    EXPECT_EQ(CoinManager::coin, 1000000);
    EXPECT_EQ(readInt(unlockedKey("Cell")), 0);
    EXPECT_EQ(cell.CheckStatus(), 0);
}

// The badge counts the locked coin entries the balance covers, never video entries.
TEST_F(ChoicePanelsTest, BadgeCountsWhatTheBalanceCanBuyNow) {
    const auto& items = vehicles().itemVehicles;
    auto affordable = [&](int balance) {
        int n = 0;
        for (const auto& v : items)
            if (!v->unlocked && !v->isUnlockByVideo && v->price <= balance) ++n;
        return n;
    };
    for (int balance : {0, 299, 300, 2000, 100000}) {
        CoinManager::coin = balance;
        EXPECT_EQ(vehicles().CheckStatus(), affordable(balance)) << balance;
    }
    CoinManager::coin = 100000;
    EXPECT_EQ(vehicles().CheckStatus(), 8) << "every coin vehicle but the video ones";
}

// The list scrolls with the wheel, a drag and the keys, and never past its ends.
TEST_F(ChoicePanelsTest, CharacterListScrollsAndStaysWithinItsBounds) {
    openCharacters();
    engine::GameObject& view = object("ChoiceCanvas/panelCharacterSelect/Card/ScrollView");
    auto& clamp = *view.getComponent<game::ScrollViewScript>();
    engine::UiRect& content = *clamp.rectContent;
    const float top = clamp.min, bottom = clamp.max;
    ASSERT_GT(bottom, top + 1000) << "27 rows are longer than the view";
    const engine::Vec2 over = centre(view);
    auto y = [&] { return content.anchoredPosition.y; };

    EXPECT_FLOAT_EQ(y(), top);
    wheel(over, 1);  // away from the user: toward the start, already there
    EXPECT_FLOAT_EQ(y(), top);
    wheel(over, -2);
    EXPECT_GT(y(), top + 100);
    const float afterWheel = y();
    drag(over, over + engine::Vec2{0, 150});  // the finger pulls the list up
    EXPECT_NEAR(y(), afterWheel + 150, 2);
    press("End");
    EXPECT_FLOAT_EQ(y(), bottom);
    wheel(over, -5);
    press("PageDown");
    drag(over, over + engine::Vec2{0, 400});
    EXPECT_FLOAT_EQ(y(), bottom) << "clamped at the end";
    press("Up");
    EXPECT_LT(y(), bottom);
    press("Home");
    EXPECT_FLOAT_EQ(y(), top);
    drag(over, over - engine::Vec2{0, 300});
    EXPECT_FLOAT_EQ(y(), top) << "clamped at the start";

    // A wheel turn outside the list leaves it alone.
    wheel({100, 360}, -3);
    EXPECT_FLOAT_EQ(y(), top);
}

}  // namespace
}  // namespace stunt_test
