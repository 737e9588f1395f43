/*
 * Turns a touch on the menu into changes of the GameManager and the scene. installMenuTouch()
 * hooks menuCheckTouch() into the controller; from there menuButtonAt() finds the object under the
 * point, and its name and tag go to menuPress(), which runs the matching actions. Settings live in
 * the controller, not here: an action changes them, usually sets ResetMenuScreen to ask for a
 * redraw, and plays a sound. Leaving for another scene starts by setting one of two countdown
 * timers, and pending() keeps further starts out while either runs.
 */
#include "game/core/menu_touch.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/battle/panel_go_battle.h"
#include "game/core/game_manager.h"
#include "game/core/menu_type.h"
#include "game/core/transision_scene.h"
#include "game/core/transition_in_scene.h"
#include "game/economy/saved_keys.h"
#include "game/weapons/skin_bleu.h"
#include "game/fighter/skin_marker.h"
#include "game/fighter/skin_palette.h"
#include "game/weapons/skin_rouge.h"

namespace game {

namespace {

using engine::GameObject;
using Skirmish::GameManager;

// The highest values the plus and minus buttons reach before wrapping to 0. Weapon 0 is the random
// draw, so the weapons themselves are 1 to 30.
constexpr int kLastAccessory = 28;
constexpr int kLastArena = Skirmish::GameManager::kLastMapIndex;
constexpr int kLastWeapon = 30;
constexpr int kTransitionSteps = 40;  // a scene load 39 physics steps later
constexpr int kWeaponTextSize = 29;
constexpr float kClickVolume = 0.2f;
constexpr float kStartVolume = 0.4f;

// True while a scene change is counting down; a second start would reset the running timer or set
// the other one as well.
bool pending(const GameManager& gm) { return gm.TransitionTimerHome > 0 || gm.TransitionTimerFight > 0; }

// Returns the controller's own source if set; otherwise looks on Main Camera, then SoundEffect,
// and stores the hit in gm.source so later sounds skip the search. Null when neither has one.
engine::AudioSource* effectsSource(GameManager& gm) {
    if (gm.source) return gm.source.get();
    engine::Scene& s = gm.scene();
    for (const char* name : {"Main Camera", "SoundEffect"})
        if (GameObject* o = s.find(name))
            if (auto* src = o->getComponent<engine::AudioSource>()) {
                gm.source = src;
                return src;
            }
    return nullptr;
}

// Without a source the sound is dropped and the action goes on.
void play(GameManager& gm, const std::string& clip, float volume) {
    if (auto* src = effectsSource(gm)) src->playOneShot(engine::Audio::find(clip), volume);
}

void click(GameManager& gm, float volume = kClickVolume) { play(gm, gm.clickSound, volume); }
void startSound(GameManager& gm) { play(gm, gm.ButtonPress1, kStartVolume); }

// A named panel: the objects of that name carrying MenuType, or any of that name when none does.
void showPanel(engine::Scene& s, std::string_view name, bool shown) {
    // As soon as one object carries MenuType, unmarked objects that share the panel's name are
    // left alone.
    std::vector<GameObject*> all = s.findAll(name, true);
    const bool anyMarked = std::any_of(all.begin(), all.end(), [](GameObject* o) { return o->getComponent<MenuType>(); });
    for (GameObject* o : all)
        if (!anyMarked || o->getComponent<MenuType>()) menuSetShown(*o, shown);
}

void showSprites(engine::Scene& s, std::string_view name, bool shown) {
    for (GameObject* o : s.findAll(name, true))
        if (o->getComponent<engine::SpriteRenderer>()) menuSetShown(*o, shown);
}

engine::TextMesh* findText(engine::Scene& s, std::string_view name) {
    for (GameObject* o : s.findAll(name, true))
        if (auto* t = o->getComponent<engine::TextMesh>()) return t;
    return nullptr;
}

// The button linked in the controller wins; the search by name serves when there is no link.
void hidePrivacyButton(GameManager& gm) {
    if (gm.PrivacyButton) {
        menuSetShown(*gm.PrivacyButton, false);
        return;
    }
    showSprites(gm.scene(), "PrivacyButton", false);
}

// Activating a fade replays it even when its object never went off.
void activateFadesIn(engine::Scene& s) {
    for (transitionInScene* f : s.findObjectsOfType<transitionInScene>(true)) {
        f->gameObject().setActive(true);
        f->Transition = true;
    }
}

// Starts the darkening that covers the menu while the fight countdown runs.
void activateFadesOut(engine::Scene& s) {
    for (TransisionScene* f : s.findObjectsOfType<TransisionScene>(true)) {
        f->gameObject().setActive(true);
        f->Transition = true;
    }
}

void setLabel(engine::Scene& s, std::string_view name, const std::string& text) {
    if (auto* t = findText(s, name)) t->text = text;
}

// Made for steps of one: past either end it jumps to the other end and drops any excess. With last
// 28, 29 gives 0 and -1 gives 28.
int wrap(int value, int last) {
    if (value > last) return 0;
    if (value < 0) return last;
    return value;
}

// An active object with a disabled renderer counts as hidden, as does one under an inactive
// parent.
bool spriteShown(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    auto* r = o.getComponent<engine::SpriteRenderer>();
    return r && r->enabled();
}

// Every shown accessory preview must be unlocked before a fight may start.
bool shownAccessoriesUsable(engine::Scene& s) {
    for (skin* preview : s.findObjectsOfType<skin>(true)) {
        const GameObject& o = preview->gameObject();
        if (!spriteShown(o)) continue;
        const SkinBleu* blue = o.getComponent<SkinBleu>();
        const SkinRouge* red = o.getComponent<SkinRouge>();
        // One unlocked component is enough. A shown preview with neither component also refuses
        // the fight, while no shown preview at all lets it start.
        if (!(blue && blue->Accessible) && !(red && red->Accessible)) return false;
    }
    return true;
}

// Common to survival and the duel modes: swaps the title panels for the option panels. In survival
// the right player's panel stays hidden until AddPlayer shows it. CharCustomize then keeps the
// Fight and Weaponize buttons from acting.
void openOptionScreen(GameManager& gm, bool survival) {
    engine::Scene& s = gm.scene();
    gm.ResetMenuScreen = true;
    startSound(gm);
    hidePrivacyButton(gm);
    showPanel(s, "Player Droite", !survival);
    showPanel(s, "Player Gauche", true);
    showPanel(s, "Centre Go", true);
    for (const char* name : {"Titre", "Bouton Selection", "Player Droite IMAGE", "Player Gauche IMAGE"})
        showPanel(s, name, false);
    gm.CharCustomize = true;
}

// Steps one side's weapon; of delta, only whether it is negative counts. The cycle runs from 0 to
// 30: 30 goes on to 0, and 0 goes back to 30.
void stepWeapon(GameManager& gm, bool blue, int delta, float volume) {
    engine::Scene& s = gm.scene();
    engine::Ref<engine::TextMesh>& ref = blue ? gm.WeaponBlueText : gm.WeaponRedText;
    // The label is looked up once and kept in the controller; without a label the weapon still
    // changes.
    if (!ref) ref = findText(s, blue ? "Text B weapon" : "Text R weapon");
    // The name reappears, in white, when the screen is redrawn.
    if (ref) ref->color = engine::Color{0, 0, 0, 0};
    gm.ResetMenuScreen = true;
    click(gm, volume);
    if (ref) ref->fontSize = kWeaponTextSize;
    int& weapon = blue ? gm.weaponB : gm.weaponR;
    if (delta < 0) weapon = weapon == 0 ? kLastWeapon : weapon - 1;
    else weapon = weapon > kLastWeapon - 1 ? 0 : weapon + 1;
    gm.Changeweapon = true;
}

// Steps one side's colour and paints its stick at once, without waiting for the redraw. The second
// player's colour goes to the object named Stick Jaune.
void stepSkin(GameManager& gm, bool blue, int delta) {
    engine::Log::write("skin bleu");
    gm.ResetMenuScreen = true;
    click(gm);
    int& index = blue ? gm.player1Skin : gm.player2Skin;
    // Keeps the index within 0 to kSkinColorCount - 1 before skinPalette() is asked for the
    // colour.
    index = wrap(index + delta, kSkinColorCount - 1);
    engine::Color& color = blue ? gm.skinColor : gm.skinColor2;
    color = skinPalette(index);
    if (index == 0) engine::Log::write("WHITE");
    engine::Ref<GameObject>& preview = blue ? gm.Skin1 : gm.Skin2;
    if (!preview)
        for (GameObject* o : gm.scene().findAll(blue ? "Stick Bleu" : "Stick Jaune", true))
            if (o->getComponent<engine::SpriteRenderer>()) preview = o;
    if (preview)
        if (auto* r = preview->getComponent<engine::SpriteRenderer>()) r->color = color;
}

// The reference is the controller's AccesorieB or AccesorieR, so one helper serves both sides.
void stepAccessory(GameManager& gm, int& accessory, int delta) {
    accessory = wrap(accessory + delta, kLastAccessory);
    gm.ResetMenuScreen = true;
    click(gm);
}

}  // namespace

// Sets the sprite's own enabled flag as well, because a renderer switched off earlier would stay
// invisible on an object that is merely activated. Renderers on children keep their flags.
void menuSetShown(GameObject& object, bool shown) {
    object.setActive(shown);
    if (auto* r = object.getComponent<engine::SpriteRenderer>()) r->setEnabled(shown);
}

// Takes each object of that name with no MenuType or sprite test, unlike showPanel() and
// showSprites().
void menuShowAll(engine::Scene& scene, std::string_view name, bool shown) {
    for (GameObject* o : scene.findAll(name, true)) menuSetShown(*o, shown);
}

void installMenuTouch() {
    GameManager::checkTouchHandler = [](GameManager& gm, engine::Vec3 pos) { menuCheckTouch(gm, pos); };
}

GameObject* menuButtonAt(const GameManager& gm, engine::Vec3 screenPosition) {
    engine::Camera* cam = gm.CameNewScene ? gm.CameNewScene.get() : engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Vec2 world = cam->screenToWorldPoint(screenPosition.xy());
    GameObject* best = nullptr;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world)) {
        GameObject& o = c->gameObject();
        // Smaller z counts as nearer; on equal z the first hit stays.
        if (!best || o.transform().position().z < best->transform().position().z) best = &o;
    }
    return best;
}

void menuCheckTouch(GameManager& gm, engine::Vec3 screenPosition) {
    GameObject* button = menuButtonAt(gm, screenPosition);
    if (!button) return;
    // Copies: an action may rename nothing, but it may hide or reparent the button.
    const std::string name = button->name();
    const std::string tag = button->tag();
    menuPress(gm, name, tag);
}

// The tests are independent, so one press may run an action for its name and another for its tag.
// Order matters, because each test reads the state left by those before it: a home tag, for
// instance, starts its timer before Go checks pending().
void menuPress(GameManager& gm, std::string_view name, std::string_view tag) {
    engine::Scene& s = gm.scene();

    if (name == "Coeur1" || name == "Coeur2") {
        gm.ResetMenuScreen = true;
        // Starting survival turns the health bars on, and this test keeps the hearts from turning
        // them off again.
        if (!gm.Survival) {
            gm.HealthBar = !gm.HealthBar;
            click(gm);
            showSprites(s, "Vie On", gm.HealthBar);
            showSprites(s, "Vie Off", !gm.HealthBar);
        }
    }
    if (name == "AiLevel") {
        gm.AiLevel += 1;
        // The ladder keeps the stored level within 1..9, so only 10 needs wrapping.
        if (gm.AiLevel == 10) gm.AiLevel = 1;
        gm.ResetMenuScreen = true;
        click(gm, 1.0f);
        // The stored text and the visible label are written together, so the new level shows at
        // once: 9 steps to 10, becomes 1 and reads AI Lv1.
        gm.player2Te = "AI Lv" + std::to_string(gm.AiLevel);
        setLabel(s, "Text Player2", gm.player2Te);
    }
    // "Twitter Bouton" and "Youtube Bouton" do nothing on purpose.
    if (name == "AcceptGDPR" || name == "RefuseGDPR") {
        // Both answers close the dialog, set ActiveAd and store 1 under eu; persoAd tells them
        // apart, 1 for accept and 0 for refuse.
        writeAndSave(keys::persoAd, name == "AcceptGDPR" ? 1 : 0);
        showSprites(s, "Gdp", false);
        gm.ActiveAd = true;
        writeAndSave(keys::eu, 1);
    }
    if (name == "PrivacyButton") {
        engine::Log::write("Privacy Police");
        showSprites(s, "Gdp", true);
    }
    if (name == "Outline Bleu") {
        gm.Outline1 = !gm.Outline1;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "Outline Rouge") {
        gm.Outline2 = !gm.Outline2;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "randomSame Button") {
        gm.RandomSameWeapon = !gm.RandomSameWeapon;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "Left Handed Option") {
        gm.LeftUser = !gm.LeftUser;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "map+") {
        // Arenas cycle from 0 to kLastArena; in survival the number is left alone, since the
        // survival preview does not depend on it.
        if (!gm.Survival) gm.map = gm.map + 1 >= kLastArena + 1 ? 0 : gm.map + 1;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "map-") {
        if (!gm.Survival) gm.map = gm.map - 1 < 0 ? kLastArena : gm.map - 1;
        gm.ResetMenuScreen = true;
        click(gm);
    }
    if (name == "accessB+") stepAccessory(gm, gm.AccesorieB, +1);
    if (name == "accessB-") stepAccessory(gm, gm.AccesorieB, -1);
    if (name == "accessR+") stepAccessory(gm, gm.AccesorieR, +1);
    if (name == "accessR-") stepAccessory(gm, gm.AccesorieR, -1);
    if (name == "AddPlayer") {
        gm.player2Te = "Player 2";
        gm.ResetMenuScreen = true;
        // TwoPlayerSurvival and OnePlayer are flipped as a pair, and not during a countdown, so
        // the mode cannot change just before the next scene loads.
        if (!pending(gm)) {
            gm.TwoPlayerSurvival = !gm.TwoPlayerSurvival;
            click(gm);
            if (gm.TwoPlayerSurvival) {
                for (skip* m : s.findObjectsOfType<skip>(true)) m->gameObject().setActive(true);
                gm.OnePlayer = false;
                showPanel(s, "Player Droite", true);
            } else {
                showPanel(s, "Player Droite", false);
                gm.OnePlayer = true;
            }
        }
    }
    // Starts survival with health bars on and the shared random weapon off. CharCustomize, set by
    // openOptionScreen(), stops a second press from resetting these choices.
    if (name == "Fight" && !pending(gm) && !gm.CharCustomize) {
        gm.OnePlayer = true;
        gm.Survival = true;
        gm.HealthBar = true;
        gm.RandomSameWeapon = false;
        openOptionScreen(gm, true);
        showPanel(s, "Player Droite activation", true);
        activateFadesIn(s);
    }
    if (name == "WeaponBlue-") stepWeapon(gm, true, -1, 0.4f);
    if (name == "WeaponBlue+") stepWeapon(gm, true, +1, 0.2f);
    if (name == "WeaponRed-") stepWeapon(gm, false, -1, 0.2f);
    if (name == "WeaponRed+") stepWeapon(gm, false, +1, 0.4f);
    // A press during a countdown leaves the timers alone; TwoPlayerSurvival is cleared in either
    // case.
    if (tag == "home") {
        if (pending(gm)) {
            engine::Log::write("Full BUG home");
        } else {
            gm.Survival = false;
            gm.TransitionTimerHome = kTransitionSteps;
            gm.CharCustomize = false;
        }
        gm.TwoPlayerSurvival = false;
    }
    if (tag == "son") {
        engine::Log::write(" hit");
        // The loud state is a plain copy of VolumeMax, so the equality is exact. Any other volume,
        // not just 0, goes to the maximum. Sound and SoundMusic pick up the new value in their
        // next update.
        if (gm.Volume == gm.VolumeMax) {
            if (gm.SoundStop) menuSetShown(*gm.SoundStop, true);
            gm.Volume = 0;
            engine::Log::write("Son = 0");
        } else {
            if (gm.SoundStop) menuSetShown(*gm.SoundStop, false);
            gm.Volume = gm.VolumeMax;
        }
    }
    // Both duel modes share this path and differ in OnePlayer, the second player's label and the
    // activation panel.
    if ((tag == "Player1" || tag == "Player2") && !pending(gm)) {
        const bool one = tag == "Player1";
        gm.OnePlayer = one;
        gm.Survival = false;
        gm.player2Te = one ? "AI Lv" + std::to_string(gm.AiLevel) : "Player 2";
        openOptionScreen(gm, false);
        if (one) showPanel(s, "Player Droite activation", false);
        activateFadesIn(s);
    }
    if (name == "Go") {
        // The lock check comes before pending(), so a locked accessory is answered with a sound
        // and a line of text even during a countdown.
        if (!shownAccessoriesUsable(s)) {
            play(gm, gm.wrongSound, kStartVolume);
            menuShowAll(s, kGoLockedName, true);
        } else if (!pending(gm)) {
            startSound(gm);
            gm.CharCustomize = false;
            gm.TransitionTimerFight = kTransitionSteps;
            // Arena 22 is built for health bars.
            if (gm.map == 22) gm.HealthBar = true;
            activateFadesOut(s);
        }
    }
    // BATTLE opens the ladder's entry panel.
    if (name == "Weaponize" && !pending(gm) && !gm.CharCustomize) {
        click(gm);
        if (panelGoBattle::Instance) panelGoBattle::Instance->OpenPanel();
    }
    // The B buttons step player 1's colour, the Y buttons player 2's.
    if (name == "skinB+") stepSkin(gm, true, +1);
    if (name == "skinB-") stepSkin(gm, true, -1);
    if (name == "skinY+") stepSkin(gm, false, +1);
    if (name == "skinY-") stepSkin(gm, false, -1);
}

}  // namespace game
