/*
 * Builds the vehicle and character panels from the unlock tuning and ties them to the play screen.
 * Each record first gets a picture; one template then builds the card, the scroll list and a row
 * per record, and hands the parts to an item component and a manager. Showing and hiding are slide
 * animations whose end events report to that manager. The panels and the play screen reach each
 * other only through callbacks, which hold checked references, so either side may be gone when one
 * is called.
 */
#include "game/stunt/select/stunt_choice_panels.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/effect_add_coin.h"
#include "game/prefabs/character_skins.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/select/character_select_manager.h"
#include "game/stunt/select/scroll_view_script.h"
#include "game/stunt/select/stunt_unlock_tuning.h"
#include "game/stunt/select/vehicle_select_manager.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/vehicles_manager.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

constexpr Vec2 kCard{500, 650};
constexpr Vec2 kRow{440, 112};
constexpr float kRowGap = 12;
// The card takes up 520 units from the right edge, its 500 width plus a margin of 20, so a shift
// of 620 puts it fully out of view.
constexpr float kSlide = 620;  // how far right of its place the panel waits

// Adds one rounded box per entry under the key and nothing when the key is absent, so optional
// groups need no check by the caller. Offset, rotation and corner have defaults; size and colour
// are read without one.
void addBoxes(engine::Sprite& s, const DataNode& owner, const char* key, Color ink) {
    if (!owner.has(key)) return;
    for (const DataNode& b : owner.array(key)) {
        engine::SpritePart p = engine::SpritePart::painted(engine::SpriteShape::RoundedBox, b.vec2("size"), b.vec2("offset", {0, 0}),
                                                           b.color("color"), b.number("rotation", 0), 0.04f, ink);
        p.cornerRadius = b.number("corner", 0.03f);
        s.add(p);
    }
}

// Slides in from the right in real time; the clips' ends hand over to the manager.
engine::Animator& slideAnimation(GameObject& root, ChoicePanel& manager) {
    auto& a = root.addComponent<engine::Animator>();
    // Lets the panel slide even while game time is stopped.
    a.unscaledTime = true;
    const engine::Ref<ChoicePanel> ref(&manager);
    engine::AnimationClip rest("idle", 0);
    rest.position(0, {0, 0});
    engine::AnimationClip in("show", 0.28f);
    in.position(0, {kSlide, 0}).position(0.28f, {0, 0}, engine::KeyInterpolation::Smooth);
    // Both slides end in the same call, so the manager itself has to know whether the panel was
    // opening or closing.
    in.event(0.28f, [ref] {
        if (ref) ref->DisableAnim();
    });
    engine::AnimationClip out("hide", 0.22f);
    out.position(0, {0, 0}).position(0.22f, {kSlide, 0}, engine::KeyInterpolation::Smooth);
    out.event(0.22f, [ref] {
        if (ref) ref->DisableAnim();
    });
    a.addState("idle", std::move(rest));
    a.addState("show", std::move(in));
    a.addState("hide", std::move(out));
    a.addTransition("show", "show");
    a.addTransition("hide", "hide");
    return a;
}

// Pointers to the parts of one row, which belong to the scene; they only carry the parts from
// row() to wire().
struct RowParts {
    engine::UiImage* avatar;
    engine::UiText* name;
    engine::UiButton* select;
    engine::UiButton* unlock;
    engine::UiText* price;
    engine::UiText* videos;
    GameObject* videoMark;
    GameObject* coin;
};

// Builds row i, hung from the content's top edge. Centres lie at -56 - i * 124, so row 0 is at -56
// and row 1 at -180, with a gap of 12 between them.
RowParts row(engine::Scene& s, GameObject& content, int i) {
    RowParts r{};
    engine::UiRect& rect = ui::element(s, "Item " + std::to_string(i), content, {0.5f, 1}, {0, -kRow.y * 0.5f - i * (kRow.y + kRowGap)}, kRow);
    ui::box(rect, engine::UiShape::RoundedBox, mc::cream, 4, 18);
    auto& select = rect.gameObject().addComponent<engine::UiButton>();
    select.transition = engine::ButtonTransition::TintAndScale;
    select.pressedScale = 0.97f;
    r.select = &select;
    engine::UiRect& frame = ui::element(s, "Avatar", rect.gameObject(), {0, 0.5f}, {78, 0}, {128, 92});
    // Decoration inside the row is no raycast target, so a press on it reaches the row's button.
    ui::box(frame, engine::UiShape::RoundedBox, Color::rgb(186, 230, 253), 3, 14).raycastTarget = false;
    r.avatar = &ui::picture(ui::element(s, "imgAvatar", frame.gameObject(), {0.5f, 0.5f}, {0, 0}, {112, 80}), {}, false);
    engine::UiRect& nameRect = ui::element(s, "txtName", rect.gameObject(), {0, 0.5f}, {152, 24}, {276, 40});
    // With the pivot at the left middle, x = 152 is where the name begins, whatever the width of
    // its rectangle.
    nameRect.setPivot({0, 0.5f});
    engine::UiText& name = ui::label(nameRect, "", 26, mc::ink, 0);
    name.alignment = engine::TextAnchor::MiddleLeft;
    r.name = &name;
    engine::UiRect& chip = ui::element(s, "Choose", rect.gameObject(), {0, 0.5f}, {212, -22}, {120, 38});
    ui::box(chip, engine::UiShape::Capsule, mc::green, 3).raycastTarget = false;
    ui::label(ui::fill(s, "Text", chip.gameObject()), "SELECT", 20, Color::white(), 2);

    // The lock covers the whole row: what is not owned cannot be chosen.
    engine::UiRect& lock = ui::fill(s, "btnUnlock", rect.gameObject());
    // Stays a raycast target, unlike the decoration, so that it takes the presses meant for the
    // row beneath it.
    ui::box(lock, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 120), 0, 18);
    auto& unlock = lock.gameObject().addComponent<engine::UiButton>();
    unlock.transition = engine::ButtonTransition::TintAndScale;
    unlock.pressedScale = 0.97f;
    r.unlock = &unlock;
    ui::picture(ui::element(s, "Padlock", lock.gameObject(), {0, 1}, {30, -30}, {44, 48}), padlockIcon(), false);
    engine::UiRect& buy = ui::element(s, "Buy", lock.gameObject(), {1, 0.5f}, {-86, -22}, {148, 52});
    ui::box(buy, engine::UiShape::Capsule, mc::orange, 4).raycastTarget = false;
    // The coin and the video mark below share the left end of the price capsule, so each is kept
    // as an object of its own that can be switched on or off.
    engine::UiRect& coin = ui::element(s, "Coin", buy.gameObject(), {0, 0.5f}, {28, 0}, {36, 36});
    auto& coinImg = coin.gameObject().addComponent<engine::UiImage>();
    coinImg.sprite = itemIconSprites()[kIconCoin];
    coinImg.raycastTarget = false;
    r.coin = &coin.gameObject();
    r.price = &ui::label(ui::element(s, "txtPrice", buy.gameObject(), {0.5f, 0.5f}, {16, 0}, {100, 44}), "", 24, Color::white(), 3);
    engine::UiRect& video = ui::element(s, "ImgVideo", buy.gameObject(), {0, 0.5f}, {32, 0}, {44, 34});
    auto& videoImg = video.gameObject().addComponent<engine::UiImage>();
    videoImg.sprite = videoIcon();
    videoImg.raycastTarget = false;
    r.videoMark = &video.gameObject();
    // The number is a child of the video mark, so switching the mark off hides both.
    r.videos = &ui::label(ui::element(s, "txtVideoNum", video.gameObject(), {1, 0.5f}, {46, 0}, {80, 44}), "", 24, Color::white(), 3);
    return r;
}

// Works for both item types because their members have the same names; a new part must be added to
// RowParts, row() and both items.
template <class Item>
void wire(Item& item, const RowParts& r) {
    item.imgAvatar = r.avatar;
    item.txtName = r.name;
    item.btnSelect = r.select;
    item.btnUnlock = r.unlock;
    item.txtPrice = r.price;
    item.txtVideoNum = r.videos;
    item.ImgVideo = r.videoMark;
    item.coinIcon = r.coin;
}

// The card with its title, close button and a scrolling list of one row per record, and its
// manager on the canvas.
template <class Manager, class Item, class Record>
Manager& panel(engine::Scene& s, GameObject& canvas, const std::string& name, const std::string& title, const std::vector<Record>& records,
               std::function<void(Manager&)> close) {
    // The root fills the canvas and is the object that slides and is switched on and off; the card
    // inside it keeps its place at the right edge.
    engine::UiRect& root = ui::fill(s, name, canvas);
    engine::UiRect& card = ui::element(s, "Card", root.gameObject(), {1, 0.5f}, {-kCard.x * 0.5f - 20, -10}, kCard);
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(30, 41, 59, 245), 5, 28);
    ui::label(ui::element(s, "Title", card.gameObject(), {0.5f, 1}, {-30, -44}, {380, 60}), title, 42, mc::yellow, 4);

    // The view's centre is 22 + 268 above the card's bottom, which leaves 22 free below its height
    // of 536 and 92 above it for the title. The 536 is used again for the scroll range and must
    // change with it.
    engine::UiRect& view = ui::element(s, "ScrollView", card.gameObject(), {0.5f, 0}, {0, 22 + 268}, {kRow.x + 20, 536});
    ui::box(view, engine::UiShape::RoundedBox, Color::rgb(15, 23, 42), 0, 18);
    view.gameObject().addComponent<engine::UiMask>();
    // One row step per record plus a closing gap: 10 records give 10 * 124 + 12 = 1252.
    const float contentHeight = static_cast<float>(records.size()) * (kRow.y + kRowGap) + kRowGap;
    engine::UiRect& content = ui::element(s, "Content", view.gameObject(), {0.5f, 1}, {0, 0}, {kRow.x, contentHeight});
    // With the pivot on the top edge, y tells how far the content's top stands above the view's
    // top; the start at -12 leaves a gap over the first row.
    content.setPivot({0.5f, 1});
    content.setAnchoredPosition({0, -kRowGap});
    auto& scroll = view.gameObject().addComponent<engine::UiScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    // One key step moves the list by exactly one row and its gap.
    scroll.keyStep = kRow.y + kRowGap;
    auto& clamp = view.gameObject().addComponent<ScrollViewScript>();
    clamp.rectContent = content;
    clamp.min = -kRowGap;
    // At the far end the content's bottom meets the view's bottom: 1252 - 536 = 716 for 10
    // records. With 3 records the result would be 384 - 536 = -152, so the maximum becomes -12 and
    // the list stays still.
    clamp.max = std::max(-kRowGap, contentHeight - 536);

    engine::Scene::BuildScope scope(s);
    // On the canvas, which stays on: the panel itself is off until it is shown.
    auto& manager = canvas.addComponent<Manager>();
    manager.panel = root.gameObject();
    manager.content = content.gameObject();
    manager.records = records;
    // Rows are made in record order, so row i belongs to record i. The item sits on the same
    // object as the row's select button.
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const RowParts r = row(s, content.gameObject(), i);
        wire(r.select->gameObject().template addComponent<Item>(), r);
    }
    manager.anim = slideAnimation(root.gameObject(), manager);
    const engine::Ref<Manager> ref(&manager);
    // The caller supplies the closing call, since the two managers name theirs differently.
    ui::button(s, "btnClose", card.gameObject(), {1, 1}, {-46, -44}, {64, 64}, mc::red, "X", [ref, close] {
        if (ref) close(*ref);
    });
    // Switched off last, once the rows, the animation and the close button are in place.
    root.gameObject().setActive(false);
    return manager;
}

}  // namespace

// Puts the picture together in layers: the body's boxes, its look, the optional parts, then the
// wheels. An index outside the tuning's list gives an empty sprite.
engine::Sprite vehicleIconSprite(int index) {
    const DataNode d = DataFiles::load("tuning/stunt_vehicles.json");
    const auto all = d.array("vehicles");
    engine::Sprite s;
    if (index < 0 || index >= static_cast<int>(all.size())) return s;
    const DataNode& v = all[static_cast<std::size_t>(index)];
    const Color ink = d.color("outlineColor", ui::kInk);
    const DataNode body = v.child("body");
    addBoxes(s, body, "boxes", ink);
    addBoxes(s, body, "look", ink);
    if (v.has("parts"))
        for (const DataNode& p : v.array("parts")) addBoxes(s, p, "boxes", ink);
    for (const DataNode& w : v.array("wheels")) {
        // Each wheel is a dark disc with a lighter one of half its diameter on the same centre: a
        // radius of 0.5 gives discs 1.0 and 0.5 across.
        const float r = w.number("radius");
        s.add(engine::SpritePart::painted(engine::SpriteShape::Circle, {r * 2, r * 2}, w.vec2("at"), Color::rgb(40, 40, 46), 0, 0.04f, ink));
        s.add(engine::SpritePart::painted(engine::SpriteShape::Circle, {r, r}, w.vec2("at"), Color::rgb(160, 168, 180), 0, 0, ink));
    }
    return s;
}

StuntChoicePanels addStuntChoicePanels(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    const StuntUnlockTuning& t = stuntUnlockTuning();
    // The default video counts are shared by all items of a type and are set before any row is
    // made.
    ItemVehicleScript::defaultVideos = t.vehicleVideos;
    ItemCharacter::defaultVideos = t.characterVideos;
    GameObject& canvas = ui::canvas(s, "ChoiceCanvas", 55);

    // Copied because the tuning is read only here and the pictures are filled in below.
    std::vector<ITEM_VEHICLE> vehicles = t.vehicles;
    // Riding without a vehicle shows the rider alone.
    const engine::Sprite alone = stickFigureSprite().outlined(0.12f, ui::kInk);
    for (ITEM_VEHICLE& v : vehicles) v.sprite = v.name.empty() ? alone : vehicleIconSprite(VehiclesManager::_GetIndex(v.name));
    std::vector<ITEM_CHARACTER> characters = t.characters;
    const std::vector<Skins> skins = buildCharacterSkins();
    for (ITEM_CHARACTER& c : characters) {
        // An empty name counts as skin -1, which fails the range check below and gets the plain
        // figure, as does a skin index past the end.
        const int skin = c.name.empty() ? -1 : PlayerMovement::skinIndexOf(c.name);
        if (skin >= 0 && skin < static_cast<int>(skins.size())) c.sprite = skins[static_cast<std::size_t>(skin)].bodysprites[0];
        else c.sprite = alone;
    }

    StuntChoicePanels out;
    out.vehicles = &panel<VehicleSelectManager, ItemVehicleScript>(s, canvas, "panelVehicleSelect", "VEHICLES", vehicles,
                                                                   [](VehicleSelectManager& m) { m.HideVehicleSelect(); });
    out.characters = &panel<CharacterSelectManager, ItemCharacter>(s, canvas, "panelCharacterSelect", "CHARACTERS", characters,
                                                                   [](CharacterSelectManager& m) { m.HideCharacterSelect(); });
    return out;
}

// Either panel may be null: its open and close calls then do nothing, the vehicle badge reads 0
// and no choice callback is set.
void connectChoicePanels(GUIManager& gui, const StuntChoicePanels& panels) {
    const engine::Ref<VehicleSelectManager> vehicles(panels.vehicles);
    const engine::Ref<CharacterSelectManager> characters(panels.characters);
    const engine::Ref<GUIManager> screen(&gui);
    gui.openVehiclePanel = [vehicles] {
        if (vehicles) vehicles->ShowVehicleSelect();
    };
    gui.closeVehiclePanel = [vehicles] {
        if (vehicles) vehicles->HideVehicleSelect();
    };
    gui.openCharacterPanel = [characters] {
        if (characters) characters->ShowCharacterSelect();
    };
    gui.closeCharacterPanel = [characters] {
        if (characters) characters->HideCharacterSelect();
    };
    gui.vehiclePanelStatus = [vehicles] { return vehicles ? vehicles->CheckStatus() : 0; };
    // A choice goes to the play screen rather than straight to the panel's own hide call, so the
    // screen takes part in closing it.
    if (panels.vehicles)
        panels.vehicles->onChosen = [screen] {
            if (screen) screen->HideSelectVehicle();
        };
    if (panels.characters)
        panels.characters->onChosen = [screen] {
            if (screen) screen->HideSelectCharacter();
        };
    // These two callbacks are static and serve both panels; connecting another play screen
    // replaces them. Once the screen is destroyed its reference tests false and the calls do
    // nothing.
    UnlockEntry::notEnoughCoins = [screen] {
        if (screen) screen->AnimNotEnoughCoin();
    };
    UnlockEntry::coinsChanged = [screen] {
        if (screen) screen->UpdateTextCoin();
    };
}

}  // namespace game
