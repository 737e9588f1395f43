/*
 * Builds the menu in one go: the title hub, the option screen with its two fighter cards, the
 * privacy panel, the corner buttons and the fades. The hub and the option screen exist side by
 * side, and choosing between them means switching panels on and off by name, so object names
 * matter as much as positions. GameManager must exist before the cards, centre and corners are
 * built, because they take their first state from its settings. SkinManager must exist before the
 * cards, which hand it their padlocks. showChosenScreen runs after the panels because it looks
 * them up in the scene.
 */
#include "game/scenes/menu_scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/battle/panel_go_battle.h"
#include "game/scenes/economy_objects.h"
#include "game/economy/preload.h"
#include "game/menu/start_manager.h"
#include "game/core/game_manager.h"
#include "game/core/menu_arme_bleu.h"
#include "game/core/menu_arme_rouge.h"
#include "game/core/menu_frame_pers.h"
#include "game/core/menu_make_view.h"
#include "game/core/menu_touch.h"
#include "game/core/menu_type.h"
#include "game/core/sound_followers.h"
#include "game/core/transision_scene.h"
#include "game/core/transition_in_scene.h"
#include "game/fighter/skin_manager.h"
#include "game/fighter/skin_marker.h"
#include "game/prefabs/accessory_prefabs.h"
#include "game/prefabs/menu_prefabs.h"
#include "platform/device.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using Skirmish::GameManager;
namespace mc = menu_colors;

// The menu camera sees 12.8 x 7.2 units: 100 pixels per unit at the 1280 x 720 reference.
constexpr float kHalfHeight = 3.6f;
// Has to agree with kHalfHeight: 2 * 3.6 = 7.2 high, and 7.2 * 16 / 9 = 12.8 wide.
constexpr Vec2 kScreen{12.8f, 7.2f};
constexpr float kSideX = 4.35f;     // centre of the two fighter cards
constexpr float kCardY = -0.25f;
constexpr Vec2 kCardSize{3.7f, 6.2f};
constexpr float kFigureScale = 0.5f;
constexpr Vec2 kFigureFeet{0, -0.1f};  // in the card
constexpr float kWeaponTextCharacter = 0.124f;  // the weapon name at font size 29 is 0.36 units high
const Color kCardFill = Color::rgb(22, 27, 48, 235);
const Color kRowFill = Color::rgb(255, 255, 255, 28);

// Classes of this game with the same short names as engine ones are spelled out here.
using MenuMarker = game::skin;

// The camera sits at z = -10 because menu objects lie between z = 0 and -3 and must be in front of
// it. The orthographic size is half the visible height, not all of it.
void addCamera(engine::Scene& s, float halfHeight, Color background) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(engine::Vec3{0, 0, -10});
    auto& c = cam.addComponent<engine::Camera>();
    c.orthographicSize = halfHeight;
    c.backgroundColor = background;
}

void addEffectsSource(engine::Scene& s) {
    auto& fx = s.createObject("SoundEffect");
    fx.addComponent<engine::AudioSource>().playOnAwake = false;
    fx.addComponent<Sound>();
}

// Reaches inactive children too, but only those that exist already, so call it once the whole
// group is built.
void onLayer(GameObject& root, const char* layer) {
    for (engine::Renderer* r : root.getComponentsInChildren<engine::Renderer>(true)) r->setSortingLayerName(layer);
}

// Changes depth alone and keeps the local x and y that the menu helpers set.
void setZ(GameObject& o, float z) {
    const engine::Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({p.x, p.y, z});
}

// A row of the option screen: a faint pill behind a pair of arrows or a switch.
void row(engine::Scene& s, GameObject* parent, Vec2 at, Vec2 size) {
    engine::SpritePart p;
    p.shape = engine::SpriteShape::RoundedBox;
    p.size = size;
    // Half the height rounds the ends fully: a row 0.58 high gets a radius of 0.29.
    p.cornerRadius = size.y * 0.5f;
    p.color = kRowFill;
    p.tinted = false;
    menuSprite(s, parent, "Row", Sprite(p), at, 3);
}

// An ON / OFF switch pill shown by the controller's redraw.
GameObject& switchPill(engine::Scene& s, GameObject* parent, const std::string& name, const std::string& label, Vec2 at,
                       Color fill, bool shown) {
    // The pills of one switch are laid on the same spot, so the callers' conditions must never
    // show two of them together.
    GameObject& o = menuSprite(s, parent, name, Sprite::roundedBox({0.86f, 0.4f}, 0.2f, fill).outlined(0.05f, mc::ink), at, 11);
    menuText(s, &o, name + " label", label, {0, 0.01f}, 0.22f);
    menuSetShown(o, shown);
    return o;
}

void background(engine::Scene& s) {
    GameObject& bg = s.createObject("Background");
    // The picture is 0.2 larger than the screen each way, a margin of 0.1 per side, so no edge
    // shows.
    auto& sky = bg.addComponent<engine::SpriteRenderer>(
        Sprite::gradient(kScreen + Vec2{0.2f, 0.2f}, Color::rgb(30, 27, 75), Color::rgb(56, 120, 196)));
    sky.setSortingLayerName("Background");
    // Soft light discs and a strip of ground under the title fighters.
    Sprite deco;
    // Each pair is a disc's centre and diameter. The first one names std::pair so that the list's
    // element type can be deduced; the others can then be bare braces.
    for (const auto& [at, d] : {std::pair{Vec2{-4.6f, 2.2f}, 3.4f}, {Vec2{4.9f, 1.4f}, 2.6f}, {Vec2{0.6f, -1.2f}, 5.0f}}) {
        engine::SpritePart c;
        c.shape = engine::SpriteShape::Circle;
        c.size = {d, d};
        c.offset = at;
        c.color = Color{1, 1, 1, 0.05f};
        c.tinted = false;
        deco.add(c);
    }
    engine::SpritePart ground;
    ground.shape = engine::SpriteShape::Rectangle;
    ground.size = {kScreen.x + 0.2f, 0.7f};
    // The strip is centred at -3.6 + 0.3 = -3.3 and covers -3.65 to -2.95. It runs just past the
    // lower screen edge, and the title fighters' feet at -3.1 stand inside it.
    ground.offset = {0, -kHalfHeight + 0.3f};
    ground.gradient = true;
    ground.color = Color::rgb(20, 83, 45);
    ground.colorEnd = Color::rgb(34, 139, 76);
    ground.tinted = false;
    deco.add(ground);
    GameObject& d = menuSprite(s, &bg, "Decor", std::move(deco), {0, 0}, 1);
    // Goes on the sky's layer with order 1, so it covers the sky but stays behind the menu's other
    // sprites.
    d.getComponent<engine::SpriteRenderer>()->setSortingLayerName("Background");
}

// A fighter standing on the title screen with a weapon and an accessory (pictures only: no markers).
void titleFighter(engine::Scene& s, const char* name, Vec2 feet, bool red, int weapon, int accessory) {
    GameObject& panel = menuPanel(s, name, feet);
    GameObject& fig = s.createObject("Figure", &panel);
    // Small enough to stand below the hub's side columns.
    fig.transform().setLocalScale({0.72f, 0.72f, 1});
    const Color body = red ? mc::red : mc::blue;
    // Places are written for the blue fighter. For red the x position and the rotation change sign
    // and the sprite is flipped; all three are needed for a true mirror image. The weapon's -40
    // degrees become +40.
    auto add = [&](const char* n, Sprite sprite, Vec2 at, int order, float rotation = 0) -> GameObject& {
        GameObject& o = menuSprite(s, &fig, n, std::move(sprite), red ? Vec2{-at.x, at.y} : at, order);
        o.transform().setLocalRotation(red ? -rotation : rotation);
        o.getComponent<engine::SpriteRenderer>()->flipX = red;
        return o;
    };
    // The widened silhouette lies under the body with a lower order, so only its rim shows as an
    // outline.
    add("Outline", stickFigureSprite(0.07f), {0, 0}, 1).getComponent<engine::SpriteRenderer>()->color = mc::ink;
    add("Body", stickFigureSprite(), {0, 0}, 2).getComponent<engine::SpriteRenderer>()->color = body;
    add("Weapon", weaponIcon(weapon), kFigureHand, 3, -40).transform().setLocalScale({1.1f, 1.1f, 1});
    add("Eyes", figureEyesSprite(), {0, 0}, 7);
    const AccessoryInfo& info = accessoryInfo(accessory);
    // The accessory's own sorting order decides whether it is drawn over or under the eyes at 7.
    // Its picture is scaled by the head radius to fit the head.
    add("Accessory", accessorySprite(accessory), kFigureHead, info.sortingOrder)
        .transform()
        .setLocalScale({kFigureHeadRadius, kFigureHeadRadius, 1});
}

void titleScreen(engine::Scene& s) {
    // Low enough to leave the top centre to the banner.
    GameObject& title = menuPanel(s, "Titre", {0, 2.05f});
    engine::TextMesh& logo = menuText(s, &title, "Logo", "FLAILFALL", {0, 0.05f}, 0.95f, mc::yellow);
    logo.outlineWidth = 0.12f;
    logo.shadowOffset = {0.05f, -0.09f};
    menuText(s, &title, "Tagline", "STICK  FIGHT  ARENA", {0, -0.72f}, 0.26f, mc::cream);

    GameObject& modes = menuPanel(s, "Bouton Selection", {0, -0.55f});
    // The four mode buttons are 0.9 apart and 0.78 high, which leaves 0.12 between them. Positions
    // are relative to the panel at y = -0.55, so this one sits at 0.4 on the screen.
    menuButton(s, &modes, "Button Player1", "1 PLAYER", {0, 0.95f}, {3.3f, 0.78f}, mc::green, "Player1")
        .addComponent<makeview>();
    menuButton(s, &modes, "Button Player2", "2 PLAYERS", {0, 0.05f}, {3.3f, 0.78f}, mc::blue, "Player2");
    menuButton(s, &modes, "Fight", "SURVIVAL", {0, -0.85f}, {3.3f, 0.78f}, mc::orange);
    menuButton(s, &modes, "Weaponize", "BATTLE", {0, -1.75f}, {3.3f, 0.78f}, mc::purple);
    // Buttons with an empty label get a picture as a child instead, at order 12.
    GameObject& tw = menuButton(s, &modes, "Twitter Bouton", "", {4.95f, -2.72f}, {0.5f, 0.5f}, Color::rgb(29, 155, 240));
    menuSprite(s, &tw, "Bird", Sprite::star(4, 0.3f, 0.12f, Color::white()), {0, 0}, 12);
    GameObject& yt = menuButton(s, &modes, "Youtube Bouton", "", {5.7f, -2.72f}, {0.5f, 0.5f}, Color::rgb(239, 0, 0));
    menuSprite(s, &yt, "Play", Sprite::regularPolygon(3, 0.26f, Color::white(), -90), {0.02f, 0}, 12);

    titleFighter(s, "Player Gauche IMAGE", {-4.45f, -3.1f}, false, 1, 7);
    titleFighter(s, "Player Droite IMAGE", {4.45f, -3.1f}, true, 2, 13);
}

// One fighter's card of the option screen.
template <class Arme>
void fighterCard(engine::Scene& s, GameManager& gm, SkinManager& skins, bool red) {
    // Arme is the marker component for this side's weapon pictures. The sign puts the blue card at
    // x = -4.35 and the red one at 4.35.
    const float side = red ? 1.0f : -1.0f;
    GameObject& panel = menuPanel(s, red ? "Player Droite" : "Player Gauche", {side * kSideX, kCardY});
    const Color tone = red ? mc::red : mc::blue;
    menuSprite(s, &panel, "Card", menuCard(kCardSize, kCardFill, tone, 0.62f), {0, 0}, 0);

    const float headerY = kCardSize.y * 0.5f - 0.41f;
    if (red) {
        // The red name comes from the manager and sits 0.25 left of centre to make room for the
        // level button; the blue name is fixed.
        menuText(s, &panel, "Text Player2", gm.player2Te, {-0.25f, headerY}, 0.34f);
        GameObject& level = menuButton(s, &panel, "AiLevel", "LV+", {1.28f, headerY}, {0.78f, 0.42f}, mc::yellow);
        // The text is found as the button's name plus " label" and used without a null check, so
        // renaming the button means changing this string too.
        level.findChild("AiLevel label")->getComponent<engine::TextMesh>()->characterSize = 0.22f;
    } else {
        menuText(s, &panel, "Text Player1", "Player 1", {0, headerY}, 0.34f);
    }

    // The figure: outline silhouette, body, eyes, the weapon in its hand, the accessory on its head.
    GameObject& fig = s.createObject("Figure", &panel);
    fig.transform().setLocalPosition({kFigureFeet.x, kFigureFeet.y, 0});
    // Everything under the figure is halved by this scale, which is why figure measures are
    // multiplied by kFigureScale when used in card units further down.
    fig.transform().setLocalScale({kFigureScale, kFigureScale, 1});
    auto mirrored = [&](Vec2 v) { return red ? Vec2{-v.x, v.y} : v; };
    GameObject& outline = menuSprite(s, &fig, red ? "Outline Rouge" : "Outline Bleu", stickFigureSprite(0.09f), {0, 0}, 1);
    outline.getComponent<engine::SpriteRenderer>()->flipX = red;
    // The silhouette always exists and only its visibility follows the setting, so the outline can
    // be switched without building anything.
    menuSetShown(outline, red ? gm.Outline2 : gm.Outline1);
    GameObject& stick = menuSprite(s, &fig, red ? "Stick Jaune" : "Stick Bleu", stickFigureSprite(), {0, 0}, 2);
    stick.addComponent<skinPres>();
    auto* stickRenderer = stick.getComponent<engine::SpriteRenderer>();
    stickRenderer->flipX = red;
    // The body colour is set on the renderer, so the same sprite serves whatever skin colour is
    // stored.
    stickRenderer->color = red ? gm.skinColor2 : gm.skinColor;
    menuSprite(s, &fig, "Eyes", figureEyesSprite(), {0, 0}, 7).getComponent<engine::SpriteRenderer>()->flipX = red;

    GameObject& mount = s.createObject("Weapon mount", &fig);
    mount.transform().setLocalPosition({mirrored(kFigureHand).x, kFigureHand.y, 0});
    mount.transform().setLocalRotation(red ? 35.0f : -35.0f);
    const int chosenWeapon = red ? gm.weaponR : gm.weaponB;
    // All 31 pictures lie on top of each other and the chosen one is shown. Id 0 is the random
    // choice, marked "?", and 1 to 30 are the weapons.
    for (int id = 0; id <= 30; ++id) {
        GameObject& w = menuSprite(s, &mount, (red ? "Arme Rouge " : "Arme Bleu ") + std::to_string(id), weaponIcon(id),
                                   {0, 0}, 3);
        w.getComponent<engine::SpriteRenderer>()->flipX = red;
        // num ties the picture to its weapon id, the same number that weaponR and weaponB hold.
        w.addComponent<Arme>().num = id;
        if (id == 0) {
            auto& q = menuText(s, &w, "Random mark", "?", {0, 0.55f}, 0.7f, mc::ink);
            q.outlineWidth = 0;
            q.shadowOffset = {};
        }
        menuSetShown(w, id == chosenWeapon);
    }

    // Accessories, with their names shown in the accessory row while they are worn.
    GameObject& head = s.createObject("Head", &fig);
    head.transform().setLocalPosition({mirrored(kFigureHead).x, kFigureHead.y, 0});
    // The head's radius as it appears on the card, after the figure's scale of 0.5.
    const float headRadius = kFigureHeadRadius * kFigureScale;
    const int chosen = red ? gm.AccesorieR : gm.AccesorieB;
    const Vec2 accessoryRow{0, -2.15f};
    for (int id = 0; id < kAccessoryCount; ++id) {
        GameObject& a = attachAccessory(head, id, red, headRadius, Color::white());
        a.addComponent<MenuMarker>();
        // One accessory takes on the fighter's skin colour; the others keep the white they were
        // attached with, which leaves their own colours unchanged.
        if (id == kSkinColoredAccessory) a.getComponent<engine::SpriteRenderer>()->color = red ? gm.skinColor2 : gm.skinColor;
        // The label lives in the accessory's (scaled) frame; place it on the row in card units.
        const engine::Vec2 headWorld = head.transform().position().xy();
        const engine::Vec2 rowWorld = panel.transform().transformPoint(accessoryRow);
        // Dividing by the head radius undoes the accessory's scale. If the radius were 0.2, a row
        // 1 unit below the head would need a local y of -5, and the character size 0.22 / 0.2 =
        // 1.1 would appear as 0.22 again.
        auto& label = menuText(s, &a, "Accessory name", std::string(accessoryInfo(id).name),
                               {(rowWorld.x - headWorld.x) / headRadius, (rowWorld.y - headWorld.y) / headRadius},
                               0.22f / headRadius, Color::white());
        label.sortingOrder = 21;
        // Switches the whole object rather than just its sprite, so the name label under it goes
        // along.
        a.setActive(id == chosen);
    }
    // The padlock hangs on the accessory itself.
    const Vec2 headInCard = kFigureFeet + mirrored(kFigureHead) * kFigureScale;
    GameObject& lock = menuSprite(s, &panel, red ? "Verrou Rouge" : "Verrou Bleu", padlockIcon(),
                                  headInCard + Vec2{red ? 0.3f : -0.3f, 0.2f}, 22);
    lock.transform().setLocalScale({0.85f, 0.85f, 1});
    menuSetShown(lock, false);
    (red ? skins.VerrouRouge : skins.VerrouBleu) = lock;

    // Weapon, skin colour, accessory and outline rows.
    const std::string weaponName = red ? "WeaponRed" : "WeaponBlue";
    row(s, &panel, {0, -0.75f}, {3.3f, 0.58f});
    // The arrows are named after the setting with "-" or "+" added, such as "WeaponBlue-". At 1.36
    // from the centre they lie inside the row, whose half width is 1.65.
    menuArrowButton(s, &panel, weaponName + "-", {-1.36f, -0.75f}, false, tone);
    menuArrowButton(s, &panel, weaponName + "+", {1.36f, -0.75f}, true, tone);
    auto& weaponText = menuText(s, &panel, red ? "Text R weapon" : "Text B weapon",
                                std::string(GameManager::weaponMenuName(chosenWeapon)), {0, -0.75f}, kWeaponTextCharacter);
    weaponText.fontSize = 29;

    const std::string skinName = red ? "skinY" : "skinB";
    row(s, &panel, {0, -1.45f}, {3.3f, 0.58f});
    menuArrowButton(s, &panel, skinName + "-", {-1.36f, -1.45f}, false, tone);
    menuArrowButton(s, &panel, skinName + "+", {1.36f, -1.45f}, true, tone);
    menuText(s, &panel, "Skin caption", "COLOUR", {0, -1.45f}, 0.26f, mc::cream);

    const std::string accessName = red ? "accessR" : "accessB";
    // Uses the same accessoryRow as the name labels above, so pill and label stay together. There
    // is no caption here because the worn accessory's name fills the row.
    row(s, &panel, accessoryRow, {3.3f, 0.58f});
    menuArrowButton(s, &panel, accessName + "-", {-1.36f, accessoryRow.y}, false, tone);
    menuArrowButton(s, &panel, accessName + "+", {1.36f, accessoryRow.y}, true, tone);

    // The outline switch: a touch area (its name is the button's) with a drawn pill of another name,
    // since the "Outline" sprites of that name are the silhouette the redraw shows and hides.
    GameObject& outlineButton = menuTouchArea(s, &panel, red ? "Outline Rouge" : "Outline Bleu", {0, -2.78f}, {2.6f, 0.44f});
    menuSprite(s, &outlineButton, "Outline switch",
               Sprite::roundedBox({2.6f, 0.44f}, 0.22f, mc::slate).outlined(0.05f, mc::ink), {0, 0}, 10);
    menuText(s, &outlineButton, "Outline caption", "OUTLINE", {0, 0.01f}, 0.24f);
}

void centrePanel(engine::Scene& s, GameManager& gm) {
    GameObject& centre = menuPanel(s, "Centre Go", {0, 0});
    menuText(s, &centre, "Arena caption", "ARENA", {0, 2.92f}, 0.3f, mc::cream);
    // Every arena card is built on the same spot, from -1 to 31, and one is shown. Survival shows
    // card -1 whatever gm.map holds, and the stored map isn't changed.
    for (int index = -1; index <= 31; ++index) {
        GameObject& card = arenaPreview(s, &centre, index, {0, 1.6f}, {3.5f, 2.0f});
        menuSetShown(card, index == (gm.Survival ? -1 : gm.map));
    }
    menuArrowButton(s, &centre, "map-", {-2.12f, 1.6f}, false, mc::purple, 0.56f);
    menuArrowButton(s, &centre, "map+", {2.12f, 1.6f}, true, mc::purple, 0.56f);

    // Health bars: the heart and the rest of the row are two buttons of the same switch.
    row(s, &centre, {0, 0.05f}, {4.1f, 0.62f});
    GameObject& heart = menuSprite(s, &centre, "Coeur1", heartIcon(mc::red), {-1.68f, 0.05f}, 11);
    heart.transform().setLocalScale({1.4f, 1.4f, 1});
    // The collider grows with the heart's scale: 0.42 * 1.4 is about 0.59, from x = -1.97 to
    // -1.39. The touch area of "Coeur2" starts at -1.4, so the two cover the row without a gap.
    heart.addComponent<engine::BoxCollider2D>().setSize({0.42f, 0.42f});
    menuTouchArea(s, &centre, "Coeur2", {0.3f, 0.05f}, {3.4f, 0.62f});
    menuText(s, &centre, "Health caption", "HEALTH BARS", {-0.3f, 0.05f}, 0.24f);
    switchPill(s, &centre, "Vie On", "ON", {1.5f, 0.05f}, mc::green, gm.HealthBar);
    switchPill(s, &centre, "Vie Off", "OFF", {1.5f, 0.05f}, mc::slate, !gm.HealthBar);

    row(s, &centre, {0, -0.72f}, {4.1f, 0.62f});
    menuTouchArea(s, &centre, "randomSame Button", {0, -0.72f}, {4.1f, 0.62f});
    menuText(s, &centre, "Same caption", "SAME RANDOM", {-0.45f, -0.72f}, 0.24f);
    // The setting only has a meaning when both weapons are random (id 0) and the mode isn't
    // survival. Otherwise both pills are hidden and the row shows no state.
    const bool bothRandom = gm.weaponB == 0 && gm.weaponR == 0 && !gm.Survival;
    switchPill(s, &centre, "randomSame On", "ON", {1.5f, -0.72f}, mc::green, bothRandom && gm.RandomSameWeapon);
    switchPill(s, &centre, "randomSame Off", "OFF", {1.5f, -0.72f}, mc::slate, bothRandom && !gm.RandomSameWeapon);

    row(s, &centre, {0, -1.49f}, {4.1f, 0.62f});
    menuTouchArea(s, &centre, "Left Handed Option", {0, -1.49f}, {4.1f, 0.62f});
    menuText(s, &centre, "Hand caption", "JOYSTICK", {-0.45f, -1.49f}, 0.24f);
    // The three conditions exclude each other and cover every case: one player left-handed, one
    // player right-handed, or two players.
    switchPill(s, &centre, "Lefty", "LEFT", {1.5f, -1.49f}, mc::orange, gm.OnePlayer && gm.LeftUser);
    switchPill(s, &centre, "Righty", "RIGHT", {1.5f, -1.49f}, mc::blue, gm.OnePlayer && !gm.LeftUser);
    // Two players each have their own stick: the row says so instead of showing no setting.
    switchPill(s, &centre, "Both sticks", "BOTH", {1.5f, -1.49f}, mc::slate, !gm.OnePlayer);

    GameObject& go = menuButton(s, &centre, "Go", "GO!", {0, -2.62f}, {2.8f, 0.95f}, mc::green);
    // Enlarges the text of the main button; the lookup depends on the name "Go label".
    go.findChild("Go label")->getComponent<engine::TextMesh>()->characterSize = 0.5f;
    go.addComponent<makeview>();
    // Why "Go" refuses: shown by the refusal, gone with the next change on the screen.
    menuText(s, &centre, kGoLockedName, "ACCESSORY LOCKED: PICK ANOTHER", {0, -3.32f}, 0.2f, mc::red)
        .gameObject()
        .setActive(false);

    GameObject& home = menuButton(s, &centre, "Home", "", {-5.92f, 3.24f}, {0.62f, 0.5f}, mc::slate, "home");
    menuSprite(s, &home, "House", houseIcon(), {0, 0.02f}, 12);
}

// The second player's place in survival: a slot to join in, under the card that joining shows.
void joinPanel(engine::Scene& s) {
    // Takes the same place as the red fighter's card, which is drawn over it once the second
    // player has joined.
    GameObject& join = menuPanel(s, "Player Droite activation", {kSideX, kCardY});
    GameObject& slot = s.createObject("Empty slot", &join);
    menuSprite(s, &slot, "Slot card", menuCard(kCardSize, Color{1, 1, 1, 0.08f}, Color{1, 1, 1, 0.1f}, 0.62f), {0, 0}, 4);
    GameObject& ghost = menuSprite(s, &slot, "Ghost", stickFigureSprite(), {0, -1.5f}, 5);
    ghost.transform().setLocalScale({0.6f, 0.6f, 1});
    ghost.getComponent<engine::SpriteRenderer>()->color = Color{1, 1, 1, 0.18f};
    menuText(s, &slot, "Slot text", "SURVIVE\nTOGETHER", {0, 2.0f}, 0.34f, mc::cream).sortingOrder = 6;
    // Moves the slot behind the red card, while its orders 4 to 6 keep it above the sky and decor
    // on that layer. The join button belongs to the panel, not to the slot, so it keeps its own
    // layer and stays visible.
    onLayer(slot, "Background");
    // Kept clear of the sound button in the corner above it.
    menuButton(s, &join, "AddPlayer", "+ PLAYER 2", {-0.25f, 3.47f}, {2.1f, 0.48f}, mc::orange)
        .findChild("AddPlayer label")
        ->getComponent<engine::TextMesh>()
        ->characterSize = 0.26f;
}

void consentPanel(engine::Scene& s) {
    GameObject& gdp = s.createObject("Gdp");
    // At z = -2 the panel is nearer to the camera than the menu at 0, and its collider lies in
    // front of the buttons there.
    gdp.transform().setPosition(engine::Vec3{0, 0, -2});
    gdp.addComponent<engine::SpriteRenderer>(Sprite::rectangle(kScreen + Vec2{0.2f, 0.2f}, Color{0, 0, 0, 0.62f}))
        .sortingOrder = 0;
    // The panel swallows taps aimed at the screen behind it.
    gdp.addComponent<engine::BoxCollider2D>().setSize(kScreen);
    menuSprite(s, &gdp, "Gdp card", menuCard({6.4f, 4.2f}, kCardFill, mc::purple, 0.7f), {0, 0}, 1);
    menuText(s, &gdp, "Gdp title", "YOUR PRIVACY", {0, 1.67f}, 0.38f);
    menuText(s, &gdp, "Gdp text",
             "We show ads to keep Flailfall free.\nMay our ad partners use data from this device\n"
             "to show ads that suit you? You can change\nyour answer at any time with PRIVACY.",
             {0, 0.35f}, 0.24f, mc::cream);
    GameObject& accept = menuButton(s, &gdp, "AcceptGDPR", "ACCEPT", {1.45f, -1.35f}, {2.4f, 0.72f}, mc::green);
    GameObject& refuse = menuButton(s, &gdp, "RefuseGDPR", "REFUSE", {-1.45f, -1.35f}, {2.4f, 0.72f}, mc::slate);
    // Lifts the two answers in front of the panel's own full-screen collider, to z = -2.1 in the
    // scene. Level with it, a tap on a button could land on the panel instead.
    setZ(accept, -0.1f);
    setZ(refuse, -0.1f);
    // Needs the card, texts and buttons to exist already, otherwise the later ones would stay on
    // the layer below.
    onLayer(gdp, "Overlay");
    menuSetShown(gdp, false);
}

void fades(engine::Scene& s) {
    GameObject& dark = s.createObject("Fondu");
    // Both fades lie at z = -3, in front of the privacy panel at -2.
    dark.transform().setPosition(engine::Vec3{0, 0, -3});
    auto& r = dark.addComponent<engine::SpriteRenderer>(Sprite::rectangle(kScreen + Vec2{0.4f, 0.4f}, Color::white()));
    r.setSortingLayerName("Overlay");
    r.sortingOrder = 100;
    // The sprite is white, so the renderer's colour alone decides what is seen. The dark sheet
    // starts opaque and the scene opens from black; the flash below starts with alpha 0 and is
    // invisible. Order 100 against 99 keeps the dark sheet on top.
    r.color = Color::black();
    dark.addComponent<TransisionScene>();

    GameObject& flash = s.createObject("Flash");
    flash.transform().setPosition(engine::Vec3{0, 0, -3});
    auto& f = flash.addComponent<engine::SpriteRenderer>(Sprite::rectangle(kScreen + Vec2{0.4f, 0.4f}, Color::white()));
    f.setSortingLayerName("Overlay");
    f.sortingOrder = 99;
    f.color = Color{1, 1, 1, 0};
    flash.addComponent<transitionInScene>().SpeedTrans = 0.08f;
}

void corners(engine::Scene& s, GameManager& gm) {
    // The corner buttons have no parent panel, so switching between the hub and the option screen
    // leaves them alone.
    GameObject& sound = menuButton(s, nullptr, "Sound", "", {5.92f, 3.24f}, {0.62f, 0.5f}, mc::slate, "son");
    menuSprite(s, &sound, "Speaker", speakerIcon(), {0, 0}, 12).transform().setLocalScale({1.2f, 1.2f, 1});
    GameObject& stop = menuSprite(s, &sound, "SoundStop", Sprite::capsule({0.08f, 0.5f}, mc::red).outlined(0.03f, mc::ink),
                                  {0, 0}, 13);
    stop.transform().setLocalRotation(40);
    // The manager may be older than this scene, so it is given the newly built stroke each time.
    // The stroke is shown at once if the volume is already 0.
    gm.SoundStop = stop;
    menuSetShown(stop, gm.Volume == 0);

    GameObject& privacy = menuButton(s, nullptr, "PrivacyButton", "PRIVACY", {-5.55f, -3.32f}, {1.3f, 0.4f}, mc::slate);
    privacy.findChild("PrivacyButton label")->getComponent<engine::TextMesh>()->characterSize = 0.2f;
    // Built hidden, like the privacy panel it belongs with.
    menuSetShown(privacy, false);

    GameObject& language = s.createObject("Language");
    language.transform().setPosition(engine::Vec3{0, -3.42f, 0});
    // A version label; the label component would otherwise show the language or region.
    auto& t = language.addComponent<engine::TextMesh>("v" + platform::Device::appVersion());
    t.characterSize = 0.15f;
    t.color = Color{1, 1, 1, 0.55f};
    t.sortingOrder = 20;
    auto& label = language.addComponent<framePers>();
    label.TextFps = t;
    label.numAffichage = -1;
}

// Opening the menu with the option screen already chosen (back from a customising detour)
// shows it at once, the way the mode buttons leave it.
void showChosenScreen(engine::Scene& s, const GameManager& gm) {
    const bool options = gm.CharCustomize;
    // The search includes inactive objects, since a panel that is switched off must still be found
    // to be switched on.
    for (const char* name : {"Titre", "Bouton Selection", "Player Gauche IMAGE", "Player Droite IMAGE"})
        for (GameObject* o : s.findAll(name, true)) o->setActive(!options);
    // Names can be shared, so only objects that carry a MenuType are switched and others of the
    // same name are left alone.
    auto show = [&](const char* name, bool shown) {
        for (GameObject* o : s.findAll(name, true))
            if (o->getComponent<MenuType>()) o->setActive(shown);
    };
    show("Player Gauche", options);
    show("Centre Go", options);
    // The red card is hidden only in survival without a second player. The join slot on the next
    // line is shown throughout survival, even with two players, as it lies behind the card.
    show("Player Droite", options && (!gm.Survival || gm.TwoPlayerSurvival));
    show("Player Droite activation", options && gm.Survival);
}

}  // namespace

void buildMenuScene(engine::Scene& s) {
    installMenuTouch();
    addCamera(s, kHalfHeight, Color::rgb(30, 27, 75));
    addEffectsSource(s);
    // An existing manager is reused, so weapons, colours and mode chosen earlier are what the
    // screens show. A new one is made only when none is there.
    GameManager* gm = GameManager::instance.get();
    if (!gm) gm = &s.createObject("GameManager").addComponent<GameManager>();
    gm->ladderBattle = false;  // a fight started from here is not a ladder battle

    background(s);
    titleScreen(s);
    auto& skins = s.createObject("SkinManager").addComponent<SkinManager>();
    // Set before the cards are built, as fighterCard fills in the same object's padlocks.
    skins.Gmanaj = gm;
    joinPanel(s);
    fighterCard<ArmeBleu>(s, *gm, skins, false);
    fighterCard<ArmeRouge>(s, *gm, skins, true);
    centrePanel(s, *gm);
    corners(s, *gm);
    consentPanel(s);
    fades(s);
    addEconomyObjects(s, false);  // the hub shows the banner once the screen has settled
    panelGoBattle::addToScene(s);
    StartManager::addToScene(s);
    // Stays after the panels above: a panel that doesn't exist yet isn't found by name and would
    // keep the state it was built with.
    showChosenScreen(s, *gm);
    // The option screens and panels render their texts before they first show.
    s.createObject("Preload").addComponent<Preload>();
}

}  // namespace game
