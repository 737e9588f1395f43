/*
 * Builds the battle-entry panel and runs its opening, its closing and the two ways into a fight.
 * addToScene() creates everything closed and wires the buttons to the component's methods. The
 * coin path and the video path both end in loadVersus(), while a refused payment shakes the coin
 * counter, which is found by name in the scene. The panel and its world-space blocker are separate
 * objects that have to be switched together.
 */
#include "game/battle/panel_go_battle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_animator.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/services/cas_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

constexpr float kShakeSeconds = 0.45f;
// The title's world is 12.8 x 7.2 units around the camera; the blocker covers it in front of all.
constexpr Vec2 kTitleWorld{12.8f, 7.2f};
constexpr float kBlockerZ = -5;

// Uses nothing of the panel, so it can serve as the video's callback even if the panel is gone by
// then.
void loadVersus() {
    if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene("Menu 1");
}

// A price tag inside a button: an icon and a text side by side.
void priceTag(engine::Scene& s, GameObject& button, engine::Sprite icon, const std::string& text) {
    ui::picture(ui::element(s, "Icon", button, {0.5f, 0.5f}, {-62, 0}, {54, 54}), std::move(icon));
    ui::label(ui::element(s, "Text", button, {0.5f, 0.5f}, {28, 0}, {130, 60}), text, 40, Color::white(), 4);
}

}  // namespace

void panelGoBattle::awake() { Instance = this; }

void panelGoBattle::onDestroy() {
    // A newer panel may already have taken Instance, so only the panel it points to clears it.
    if (Instance == this) Instance = nullptr;
}

void panelGoBattle::OpenPanel() {
    if (blocker) blocker->setActive(true);
    if (anim) popUp(*anim);
    else if (thisPanel) thisPanel->setActive(true);
}

void panelGoBattle::ClosePanel() {
    if (blocker) blocker->setActive(false);
    // The animation is only asked to hide a panel that is active. In the other cases the panel is
    // switched off directly, which changes nothing when it is already off.
    if (anim && thisPanel && thisPanel->activeSelf()) anim->hide();
    else if (thisPanel) thisPanel->setActive(false);
}

// The balance test comes first and short-circuits, so charge() is not called with 200 coins or
// fewer. From 201 on it is called, and a refusal by it also ends in the shake.
void panelGoBattle::GoBattleCoin() {
    // More than the price: with exactly 200 the menu refuses the entry.
    if (CoinManager::coin > kEntryCoins && CoinManager::charge(kEntryCoins)) {
        loadVersus();
    } else {
        AnimNotEnoughCoin();
    }
}

void panelGoBattle::GoBattleByVideo() { CASManager::requestRewardedVideo(loadVersus); }

void panelGoBattle::AnimNotEnoughCoin() { startCoroutine(shakeCoins()); }

engine::Coroutine panelGoBattle::shakeCoins() {
    // Without a counter, or without a rect on it, the coroutine ends at once and the refusal has
    // no visible effect.
    engine::GameObject* counter = scene().find("CoinCounter");
    auto* rect = counter ? counter->getComponent<UiRect>() : nullptr;
    if (!rect) co_return;
    // The counter can be destroyed between frames, so a Ref is held across the waits and tested
    // after each one instead of using the raw pointer.
    engine::Ref<UiRect> ref(*rect);
    const Vec2 home = rect->anchoredPosition;
    for (float t = 0; t < kShakeSeconds;) {
        if (!ref) co_return;
        // The offset is added to home and not to the last position, so it cannot accumulate: at
        // most 12 units to either side. sin(70t) makes about 11 swings a second, some five in the
        // 0.45 s.
        ref->setAnchoredPosition(home + Vec2{12.0f * std::sin(t * 70.0f), 0});
        co_await engine::WaitForFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    // The loop can stop at any point of a swing, so the counter is put back exactly where it
    // started.
    if (ref) ref->setAnchoredPosition(home);
}

panelGoBattle& panelGoBattle::addToScene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    GameObject& root = ui::canvas(s, "PanelGoBattle", 40);
    auto& panel = root.addComponent<panelGoBattle>();

    UiRect& dim = ui::fill(s, "Panel", root);
    ui::box(dim, engine::UiShape::Rectangle, Color{0, 0, 0, 0.6f});
    GameObject& shown = dim.gameObject();
    UiRect& card = ui::element(s, "Card", shown, {0.5f, 0.5f}, {0, 0}, {620, 420});
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48), 7, 36);
    UiRect& head = ui::element(s, "Header", card.gameObject(), {0.5f, 1}, {0, -50}, {620, 100});
    ui::box(head, engine::UiShape::RoundedBox, mc::purple, 0, 36);
    ui::label(ui::fill(s, "Title", head.gameObject()), "BATTLE", 58, mc::yellow, 5);
    ui::label(ui::element(s, "Text", card.gameObject(), {0.5f, 0.5f}, {0, 40}, {560, 110}),
              "Fight a rival for battle points!\nEnter with coins or watch a video.", 28, mc::cream, 0);

    // The click handlers capture this Ref by value and test it, so a click after the panel is gone
    // does nothing.
    engine::Ref<panelGoBattle> ref(panel);
    engine::UiButton& coins = ui::button(s, "BtnCoin", card.gameObject(), {0.5f, 0.5f}, {-145, -110}, {250, 96},
                                         mc::orange, "", [ref] {
                                             if (ref) ref->GoBattleCoin();
                                         });
    priceTag(s, coins.gameObject(), itemIconSprites()[kIconCoin], std::to_string(kEntryCoins));
    engine::UiButton& video = ui::button(s, "BtnVideo", card.gameObject(), {0.5f, 0.5f}, {145, -110}, {250, 96},
                                         mc::green, "", [ref] {
                                             if (ref) ref->GoBattleByVideo();
                                         });
    priceTag(s, video.gameObject(), videoIcon(), "FREE");
    ui::button(s, "BtnClose", card.gameObject(), {1, 1}, {-10, -10}, {70, 70}, mc::red, "X", [ref] {
        if (ref) ref->ClosePanel();
    });

    // The blocker is created apart from the canvas, so hiding the panel does not hide it;
    // OpenPanel() and ClosePanel() switch it themselves. It starts inactive, as the closed panel
    // must leave the title's buttons free.
    GameObject& block = s.createObject("PanelGoBattle Blocker");
    block.transform().setPosition(engine::Vec3{0, 0, kBlockerZ});
    block.addComponent<engine::BoxCollider2D>().setSize(kTitleWorld);
    block.setActive(false);

    // The component sits on the canvas root and thisPanel is a child of it, so closing the panel
    // leaves the component's own object active.
    panel.thisPanel = shown;
    panel.anim = addPopUpAnimation(shown);
    panel.blocker = block;
    shown.setActive(false);
    return panel;
}

void panelGoBattle::inspect(engine::Inspector& in) {
    in.field("thisPanel", thisPanel);
    in.field("anim", anim);
    in.field("blocker", blocker);
}

}  // namespace game
