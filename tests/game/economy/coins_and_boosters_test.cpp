/*
 * Checks the coin balance, the panel that sells boosters for coins, and the overlay that announces
 * a gain. The balance is a static shared by all of them, and the file-backed store of the fixture
 * lets tests see that a purchase is saved at once and not left pending. The overlay is followed in
 * real time, through the stages of appearing, playing its burst and going away.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy_fixture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/boosters.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_buy_items.h"
#include "game/economy/panel_animator.h"
#include "game/economy/saved_keys.h"

namespace economy_test {
namespace {

using game::CoinManager;

TEST_F(EconomyTest, BalanceLoadsSavesAndStaysInRange) {
    CoinManager::GetCoin();
    EXPECT_EQ(CoinManager::coin, 0);  // "COIN" missing
    game::writeAndSave(game::keys::coin, -40);  // a damaged value never shows as a debt
    CoinManager::GetCoin();
    EXPECT_EQ(CoinManager::coin, 0);

    CoinManager::coin = 500;
    // A price equal to the balance can be paid. CheckBuy only asks, while charge takes the coins,
    // and a refused charge leaves the balance as it was.
    EXPECT_TRUE(CoinManager::CheckBuy(500));
    EXPECT_FALSE(CoinManager::CheckBuy(501));
    EXPECT_FALSE(CoinManager::charge(501));
    EXPECT_EQ(CoinManager::coin, 500);
    EXPECT_TRUE(CoinManager::charge(500));
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(file_.store.pendingWrites(), 0u);  // written and saved at once
    EXPECT_EQ(game::readInt(game::keys::coin), 0);

    // The balance is already at the 32-bit maximum, so 10 more must stop there and not wrap round
    // to a negative number.
    CoinManager::pay(std::numeric_limits<std::int32_t>::max());
    CoinManager::pay(10);
    EXPECT_EQ(CoinManager::coin, std::numeric_limits<std::int32_t>::max());
    // This amount is too low for 32 bits, so it is widened before the sign changes. Maximum minus
    // maximum minus 5 is -5, which is held at 0.
    CoinManager::pay(-static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) - 5);
    EXPECT_EQ(CoinManager::coin, 0);
}

TEST_F(EconomyTest, BoosterPanelSellsForAThousandCoins) {
    auto& panel = scene().createObject("PanelBuyItems").addComponent<game::PanelBuyItems>();
    int redraws = 0;
    // The panel learns the booster type and asks for a redraw through these two callbacks, so the
    // test needs no shop around it.
    panel.currentType = [] { return game::kBoosterFlyer; };
    panel.redrawItems = [&] { ++redraws; };
    CoinManager::coin = 999;
    panel.BuyByCoin();
    EXPECT_EQ(CoinManager::coin, 999);
    EXPECT_EQ(game::boosterCount(game::kBoosterFlyer), 0);
    EXPECT_EQ(redraws, 0);

    CoinManager::coin = 1000;
    panel.BuyByCoin();
    EXPECT_EQ(CoinManager::coin, 0);
    EXPECT_EQ(game::readInt(game::keys::flyerNum), 1);
    EXPECT_EQ(game::readInt(game::keys::magnetNum), 0);
    EXPECT_EQ(redraws, 1);

    // A type outside 1..3 grants nothing but still saves and redraws.
    panel.currentType = [] { return 7; };
    // Called directly, with the balance at 0: this is the granting half of a purchase and takes no
    // payment.
    panel.GetItems();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(game::readInt(game::keys::flyerNum), 1);
    EXPECT_EQ(file_.store.pendingWrites(), 0u);
}

TEST_F(EconomyTest, GainOverlayShowsTheRightIconAndTexts) {
    game::EffectAddCoin& fx = game::EffectAddCoin::addToScene(scene());
    ASSERT_EQ(game::EffectAddCoin::Instance, &fx);
    frames(1);

    fx.ShowItems(game::kIconMagnet, 2);
    seconds(0.8f);
    EXPECT_EQ(fx.textCoin->text, "+ 2");
    EXPECT_TRUE(fx.anim->gameObject().activeSelf());
    EXPECT_FALSE(fx.AnimCoin->activeSelf());  // the burst is for coins only
    // Lets the first message run out, so that the next one starts from a closed overlay.
    seconds(2.5f);

    fx.ShowText("No ads ready");
    seconds(0.8f);
    EXPECT_EQ(fx.textContent->text, "No ads ready");
    EXPECT_TRUE(fx.textContent->gameObject().activeSelf());
    EXPECT_FALSE(fx.imgItem->gameObject().activeSelf());
    EXPECT_FALSE(fx.textCoin->gameObject().activeSelf());
    seconds(2.2f);
    EXPECT_FALSE(fx.textContent->gameObject().activeSelf());

    // The next coin gain brings the coin icon back, with its burst; the box goes away by itself.
    engine::Time::setTimeScale(0);  // waits are real time: a paused game still sees the overlay
    fx.showCoin(50);
    seconds(0.8f);
    EXPECT_TRUE(fx.imgItem->gameObject().activeSelf());
    // Compares the number of sprite parts to tell which icon is showing.
    EXPECT_EQ(fx.imgItem->sprite.partCount(), fx.itemSprites[game::kIconCoin].partCount());
    EXPECT_EQ(fx.textCoin->text, "+ 50");
    EXPECT_TRUE(fx.AnimCoin->activeSelf());
    // Measured from the call, the burst is over by 0.8 + 1.4 = 2.2 seconds and the whole box by
    // 3.7.
    seconds(1.4f);
    EXPECT_FALSE(fx.AnimCoin->activeSelf());
    seconds(1.5f);
    EXPECT_FALSE(fx.anim->gameObject().activeSelf());
}

}  // namespace
}  // namespace economy_test
