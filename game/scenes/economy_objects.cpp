/*
 * Sets up the coin side of a screen and pays out rewarded videos. The counter's "+" button calls
 * watchVideoForCoins, whose callback pays through CoinManager and then plays the gain on the
 * EffectAddCoin overlay, which addEconomyObjects puts into the scene.
 */
#include "game/scenes/economy_objects.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_label.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/services/banner_switch.h"
#include "game/services/cas_manager.h"
#include "game/services/user_type_manager.h"

namespace game {

void addEconomyObjects(engine::Scene& s, bool banner) {
    // Called for its effect on the stored balance; the returned value isn't needed here.
    CoinManager::GetCoin();
    // The manager outlives its first scene, so a later screen must not create a second one.
    if (!CASManager::Instance) s.createObject("CASManager").addComponent<CASManager>();
    s.createObject("UserTypeManager").addComponent<UserTypeManager>();
    s.createObject("BannerSwitch").addComponent<BannerSwitch>().show = banner;
    EffectAddCoin::addToScene(s);
}

void watchVideoForCoins(int coins) {
    // The callback runs after this function may have returned, so coins is captured by value.
    // Payment comes first and does not depend on the overlay, which may be gone by then.
    CASManager::requestRewardedVideo([coins] {
        CoinManager::pay(coins);
        if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(coins);
    });
}

engine::GameObject& addCoinHud(engine::Scene& s, bool videoOffer) {
    namespace ui = engine::ui;
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = ui::canvas(s, "CoinHUD", 50);
    engine::UiRect& pill = ui::element(s, "CoinCounter", root, {0, 1}, {24, -20}, {210, 60});
    // With the pivot at the top left, {24, -20} is the gap between the screen corner and the
    // pill's own corner.
    pill.setPivot({0, 1});
    ui::box(pill, engine::UiShape::RoundedBox, engine::Color::rgb(22, 27, 48, 220), 4, 30);
    engine::UiRect& icon = ui::element(s, "CoinIcon", pill.gameObject(), {0, 0.5f}, {32, 0}, {46, 46});
    icon.gameObject().addComponent<engine::UiImage>().sprite = itemIconSprites()[kIconCoin];
    engine::UiText& text = ui::label(ui::element(s, "TextCoin", pill.gameObject(), {0.5f, 0.5f}, {22, 0}, {140, 50}),
                                     "0", 34, menu_colors::yellow, 3);
    text.gameObject().addComponent<CoinLabel>();
    if (videoOffer) {
        engine::UiButton& more = ui::button(s, "CoinVideo", pill.gameObject(), {1, 0.5f}, {34, 0}, {54, 54},
                                            menu_colors::green, "+", [] { watchVideoForCoins(kVideoCoins); });
        (void)more;
    }
    return root;
}

}  // namespace game
