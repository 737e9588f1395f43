/*
 * Builds the level panel in code: a two-row scrolling list of level cards, two video offers beside
 * it, a coin counter, the buttons, and a second canvas for the loading fade. addMapSelectPanel
 * creates the SelectMapManager early and hands it the pieces as they are made, along with the
 * picture, name and price of each level, in card order. The panel comes back switched off, and its
 * caller supplies closeAction. installMapSelectPanel registers a builder that ties closing and a
 * lack of coins to the menu.
 */
#include "game/stunt/select/map_select_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/fade_script.h"
#include "game/economy/panel_animator.h"
#include "game/menu/start_manager.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/select/button_choose_map.h"
#include "game/stunt/select/scroll_view_map.h"
#include "game/stunt/select/select_map_manager.h"
#include "game/stunt/select/stunt_unlock_tuning.h"
#include "game/stunt/select/unlock_map_by_video.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

// Two cards and the gap between them take 232 + 16 + 232 = 480 of the list's 511.1 height, which
// leaves about 15.5 above and below.
constexpr Vec2 kCard{196, 232};
constexpr float kGap = 16;
constexpr float kListHeight = 511.1f;
constexpr Vec2 kOffer{232, 246};

engine::UiImage& picture(engine::Scene& s, GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, engine::Sprite sprite) {
    return ui::picture(ui::element(s, name, parent, anchor, at, size), std::move(sprite), false);
}

// Made with empty text; whoever receives the returned label fills it in.
engine::UiText& text(engine::Scene& s, GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, int font, Color c, float outline = 3) {
    return ui::label(ui::element(s, name, parent, anchor, at, size), "", font, c, outline);
}

// A coin price pill; returns its label.
engine::UiText& pricePill(engine::Scene& s, GameObject& parent, Vec2 anchor, Vec2 at) {
    engine::UiRect& pill = ui::element(s, "Price", parent, anchor, at, {150, 50});
    // The pill must not catch presses, or it would take them from the button it lies on.
    ui::box(pill, engine::UiShape::Capsule, mc::orange, 4).raycastTarget = false;
    picture(s, pill.gameObject(), "Coin", {0, 0.5f}, {28, 0}, {36, 36}, itemIconSprites()[kIconCoin]);
    return text(s, pill.gameObject(), "txtPrice", {0.5f, 0.5f}, {16, 0}, {100, 44}, 24, Color::white());
}

// Cards fill each column from top to bottom before the next one starts. Card 3 is in column 1, row
// 1, so its centre is at x = 16 + 212 + 98 = 326 and y = -116 - 8 = -124 from the middle of the
// list's left edge.
ButtonChooseMap& levelCard(engine::Scene& s, GameObject& content, int i) {
    const int column = i / 2, row = i % 2;
    engine::UiRect& card = ui::element(s, "Level " + std::to_string(i + 1), content, {0, 0.5f},
                                       {kGap + column * (kCard.x + kGap) + kCard.x * 0.5f, row == 0 ? kCard.y * 0.5f + 8 : -kCard.y * 0.5f - 8}, kCard);
    ui::box(card, engine::UiShape::RoundedBox, mc::cream, 4, 20);
    // The whole card is the button that starts the level.
    auto& button = card.gameObject().addComponent<engine::UiButton>();
    button.transition = engine::ButtonTransition::TintAndScale;
    button.pressedScale = 0.96f;
    auto& level = card.gameObject().addComponent<ButtonChooseMap>();
    engine::UiRect& frame = ui::element(s, "Frame", card.gameObject(), {0.5f, 1}, {0, -76}, {kCard.x - 20, 132});
    ui::box(frame, engine::UiShape::RoundedBox, Color::rgb(125, 211, 252), 3, 14).raycastTarget = false;
    level.imgMap = picture(s, frame.gameObject(), "imgMap", {0.5f, 0.5f}, {0, 0}, {kCard.x - 30, 122}, {});
    engine::UiRect& badge = ui::element(s, "Number", card.gameObject(), {0, 1}, {26, -24}, {40, 40});
    ui::box(badge, engine::UiShape::Ellipse, mc::blue, 3).raycastTarget = false;
    ui::label(ui::fill(s, "Text", badge.gameObject()), std::to_string(i + 1), 20, Color::white(), 2);
    level.txtName = text(s, card.gameObject(), "txtName", {0.5f, 0}, {0, 62}, {kCard.x - 12, 36}, 17, mc::ink, 0);
    engine::UiRect& go = ui::element(s, "Play", card.gameObject(), {0.5f, 0}, {0, 26}, {120, 38});
    // Just a picture of a button: presses pass through it to the card.
    ui::box(go, engine::UiShape::Capsule, mc::green, 3).raycastTarget = false;
    ui::label(ui::fill(s, "Text", go.gameObject()), "PLAY", 22, Color::white(), 2);
    // Both click handlers share this Ref and test it at the press, rather than holding on to the
    // bare component.
    const engine::Ref<ButtonChooseMap> ref(&level);
    button.addOnClick([ref] {
        if (ref) ref->clickChooseMap();
    });

    // The lock covers the card: a locked level can only be bought.
    engine::UiRect& block = ui::fill(s, "panelBlock", card.gameObject());
    // Half transparent, so the level stays visible under the lock. Presses are not switched off
    // here as they are on the frame and the badge, because the overlay is a button itself.
    ui::box(block, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 130), 0, 20);
    auto& buy = block.gameObject().addComponent<engine::UiButton>();
    buy.transition = engine::ButtonTransition::TintAndScale;
    buy.pressedScale = 0.96f;
    buy.addOnClick([ref] {
        if (ref) ref->clickUnlock();
    });
    // Uses the same anchor and offset as the picture's frame, which centres the padlock on the
    // picture.
    picture(s, block.gameObject(), "Padlock", {0.5f, 1}, {0, -76}, {62, 68}, padlockIcon());
    level.txtPrice = pricePill(s, block.gameObject(), {0.5f, 0}, {0, 30});
    // ButtonChooseMap::setUp shows or hides this overlay by the saved unlock flag.
    level.panelBlock = block.gameObject();
    return level;
}

// Builds one free-level card with a claim button and, over it, a cover that holds the watch
// button. The picture and the name start empty and are reached through the UnlockMapByVideo it
// returns.
UnlockMapByVideo& videoOffer(engine::Scene& s, GameObject& parent, const char* name, Vec2 at) {
    engine::UiRect& card = ui::element(s, name, parent, {1, 0.5f}, at, kOffer);
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(254, 243, 199), 5, 22);
    auto& offer = card.gameObject().addComponent<UnlockMapByVideo>();
    ui::label(ui::element(s, "Title", card.gameObject(), {0.5f, 1}, {0, -22}, {220, 34}), "FREE LEVEL", 24, mc::orange, 3);
    engine::UiRect& frame = ui::element(s, "Frame", card.gameObject(), {0.5f, 1}, {0, -96}, {kOffer.x - 24, 100});
    ui::box(frame, engine::UiShape::RoundedBox, Color::rgb(125, 211, 252), 3, 12).raycastTarget = false;
    offer.imgMap = picture(s, frame.gameObject(), "imgMap", {0.5f, 0.5f}, {0, 0}, {kOffer.x - 34, 92}, {});
    offer.txtName = text(s, card.gameObject(), "txtName", {0.5f, 0}, {0, 82}, {kOffer.x - 12, 32}, 19, mc::ink, 0);
    const engine::Ref<UnlockMapByVideo> ref(&offer);
    offer.btnClaim = ui::button(s, "btnClaim", card.gameObject(), {0.5f, 0}, {0, 38}, {170, 56}, mc::green, "CLAIM", [ref] {
        if (ref) ref->ClaimMap();
    });
    // Until the videos are watched, the watch button sits over the claim button.
    engine::UiRect& block = ui::element(s, "panelBlock", card.gameObject(), {0.5f, 0}, {0, 38}, {kOffer.x - 16, 64});
    // The cover has the card's own colour and measures 216 by 64 against the claim button's 170 by
    // 56, so no edge of that button shows around it.
    ui::box(block, engine::UiShape::RoundedBox, Color::rgb(254, 243, 199), 0, 14);
    engine::UiButton& watch = ui::button(s, "btnWatch", block.gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 56}, mc::purple, "", [ref] {
        if (ref) ref->WatchVideo();
    });
    picture(s, watch.gameObject(), "Video", {0, 0.5f}, {42, 0}, {46, 34}, videoIcon());
    offer.txtPriceVideo = text(s, watch.gameObject(), "txtPriceVideo", {0.5f, 0.5f}, {22, 0}, {110, 44}, 26, Color::white());
    offer.panelBlock = block.gameObject();
    return offer;
}

}  // namespace

MapSelectPanel addMapSelectPanel(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    const StuntUnlockTuning& t = stuntUnlockTuning();
    const int levels = stuntLevelCount();

    GameObject& canvas = ui::canvas(s, "LevelCanvas", 45);
    auto& manager = canvas.addComponent<SelectMapManager>();
    engine::UiRect& root = ui::fill(s, "PanelSelectMap", canvas);
    engine::UiImage& back = ui::box(root, engine::UiShape::Rectangle, Color::rgb(30, 58, 138));
    back.gradient = true;
    back.gradientBottom = Color::rgb(15, 23, 42);
    PanelAnimator& pop = addPopUpAnimation(root.gameObject());
    manager.anim = pop.anim;
    manager.popUp = pop;
    // Below the banner's place.
    ui::label(ui::element(s, "Title", root.gameObject(), {0.5f, 1}, {0, -150}, {700, 76}), "CHOOSE A LEVEL", 50, mc::yellow, 5);

    // Where the menu's own coin counter sits, so that the two coincide in the menu.
    engine::UiRect& coins = ui::element(s, "CoinCounter", root.gameObject(), {0, 1}, {24, -20}, {210, 60});
    // With the pivot in the top left corner, the offset places that corner: 24 in from the left
    // and 20 down.
    coins.setPivot({0, 1});
    ui::box(coins, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 220), 4, 30);
    picture(s, coins.gameObject(), "CoinIcon", {0, 0.5f}, {32, 0}, {46, 46}, itemIconSprites()[kIconCoin]);
    manager.txtCoin = text(s, coins.gameObject(), "txtCoin", {0.5f, 0.5f}, {22, 0}, {140, 50}, 34, mc::yellow);

    // The list: its rectangle is laid out by CheckLayoutMap, wide or beside the video offers.
    engine::UiRect& list = ui::element(s, "ScrollViewLevel", root.gameObject(), {0.5f, 0.5f}, {0, 0}, {100, kListHeight});
    // Anchored to both side edges, so the list's width follows the panel's.
    list.setAnchors({0, 0.5f}, {1, 0.5f});
    ui::box(list, engine::UiShape::RoundedBox, Color::rgb(15, 23, 42, 200), 0, 24);
    // Cuts off the cards that are scrolled past the list's edges.
    list.gameObject().addComponent<engine::UiMask>();
    // Rounded up, so an odd last level gets a column to itself: 7 levels need 4 columns, which
    // makes the width 16 + 4 * 212 = 864.
    const int columns = (levels + 1) / 2;
    const float width = kGap + columns * (kCard.x + kGap);
    engine::UiRect& content = ui::element(s, "btnMaps", list.gameObject(), {0, 0.5f}, {0, 0}, {width, kListHeight});
    // The pivot on the left edge makes offset 0 show the first column, with the rest running off
    // to the right.
    content.setPivot({0, 0.5f});
    auto& scroll = list.gameObject().addComponent<engine::UiScrollRect>();
    scroll.content = content;
    scroll.horizontal = true;
    // One key press moves the list by one column, 212 units.
    scroll.keyStep = kCard.x + kGap;
    auto& clamp = list.gameObject().addComponent<ScrollViewMap>();
    clamp.rectContent = content;
    manager.btnMaps = content.gameObject();
    manager.ScrollViewLevel = list;
    manager.scrollView = clamp;
    // The same width as the content rectangle; the two have to change together.
    manager.contentWidth = width;
    // The cards and the three lists grow in the same order, so index i means the same level in all
    // of them. Skipping an entry in one would shift the names and prices of the cards after it.
    for (int i = 0; i < levels; ++i) {
        levelCard(s, content.gameObject(), i);
        const StuntLevelInfo info = stuntLevelInfo(i);
        // The size matches the imgMap picture made in levelCard, 166 by 122.
        manager.imgMaps.push_back(stuntLevelPreview(i, {kCard.x - 30, 122}));
        manager.nameMaps.push_back(info.id);
        manager.prices.push_back(info.price);
    }
    // The tuning may name levels past the last one; those are left out because they have no card.
    for (int level : t.levelsByVideo)
        if (level < levels) manager.listMapUnlockByVideo.push_back(level);

    // The offers' centres are 260 apart and each is 246 high, which leaves 14 between them. Half
    // the width plus 24 keeps them 24 off the right edge.
    manager.BtnVideo1 = videoOffer(s, root.gameObject(), "BtnVideo1", {-kOffer.x * 0.5f - 24, 28});
    manager.BtnVideo2 = videoOffer(s, root.gameObject(), "BtnVideo2", {-kOffer.x * 0.5f - 24, -232});
    // A sparkle on each offer's corner.
    auto sparkle = [&](UnlockMapByVideo& offer, const char* name) -> GameObject& {
        // Its centre lies 8 inside the corner and its half width is 25, so the star sticks out 17
        // beyond the card.
        return picture(s, offer.gameObject(), name, {1, 1}, {-8, -8}, {50, 50},
                       engine::Sprite::star(5, 1, 0.45f, mc::yellow).outlined(0.06f, ui::kInk))
            .gameObject();
    };
    manager.effect1 = sparkle(*manager.BtnVideo1, "effect1");
    manager.effect2 = sparkle(*manager.BtnVideo2, "effect2");

    const engine::Ref<SelectMapManager> ref(&manager);
    const engine::Ref<GameObject> canvasRef(&canvas);
    // closeAction is looked up at the press because callers set it after this function has
    // returned. Without one, the button just switches the panel's canvas off.
    ui::button(s, "btnCloseMaps", root.gameObject(), {1, 1}, {-60, -60}, {76, 76}, mc::red, "X", [ref, canvasRef] {
        if (ref && ref->closeAction) ref->closeAction();
        else if (canvasRef) canvasRef->setActive(false);
    });
    // The intro sequence, from the menu.
    ui::button(s, "btnIntro", root.gameObject(), {1, 1}, {-200, -60}, {150, 64}, mc::purple, "INTRO", [] {
        if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene("Intro");
    });
    // The fade over everything while the chosen level loads.
    GameObject& fadeCanvas = ui::canvas(s, "LevelFade", 90);
    // The veil has a canvas of its own, so switching the panel off doesn't take the fade with it.
    engine::UiRect& veil = ui::fill(s, "Fade", fadeCanvas);
    ui::box(veil, engine::UiShape::Rectangle, Color::rgb(15, 23, 42)).raycastTarget = false;
    manager.fade = addFadeAnimation(veil.gameObject(), 0.4f);
    // The veil is opaque and covers its whole canvas, so it stays off until the fade is wanted.
    veil.gameObject().setActive(false);

    canvas.setActive(false);
    MapSelectPanel out;
    out.root = &canvas;
    out.manager = &manager;
    return out;
}

void installMapSelectPanel() {
    // Nothing is built here: the panel is made when StartManager calls the builder with its scene.
    StartManager::setMapPanelBuilder([](engine::Scene& s) -> GameObject* {
        MapSelectPanel panel = addMapSelectPanel(s);
        // StartManager::Instance is read at the press, so the action does nothing when no menu
        // exists.
        panel.manager->closeAction = [] {
            if (StartManager::Instance) StartManager::Instance->clickbackMap();
        };
        panel.manager->notEnoughCoins = [] {
            if (StartManager::Instance) StartManager::Instance->AnimNotEnoughCoin();
        };
        return panel.root;
    });
}

}  // namespace game
