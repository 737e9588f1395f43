#include "game/scenes/duel_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/preload.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/core/sound_followers.h"
#include "game/fighter/duel_camera.h"
#include "game/fighter/joystick_dual_controller.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/prefabs/accessory_prefabs.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/prefabs/weapon_prefabs.h"
#include "game/scenes/joystick_objects.h"
#include "game/services/config.h"
#include "game/survival/survival_screen.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kBlueStart{-5, 2};
constexpr Vec2 kRedStart{5, 2};
// Joystick backgrounds on the 1280 x 720 reference screen: bottom-right corners.
constexpr Vec2 kLeftStick{40 + kStickSize, 40};
constexpr Vec2 kRightStick{1280 - 40, 40};

// The torso the camera frames, or the fighter's root when the prefab has none by that name.
engine::GameObject* torsoOf(engine::GameObject& fighter, const char* name) {
    engine::GameObject* t = fighter.findDescendant(name);
    return t ? t : &fighter;
}

void buildFightScene(engine::Scene& s, bool survival);

}  // namespace

void buildDuelScene(engine::Scene& s) { buildFightScene(s, false); }

void buildSurvivalScene(engine::Scene& s) { buildFightScene(s, true); }

namespace {

void buildFightScene(engine::Scene& s, bool survival) {
    s.createObject("Config").addComponent<Config>().gameType = GameType::Skirmish;
    Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    if (!gm) gm = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
    if (survival) {
        // What the title menu's survival entry sets.
        gm->Survival = true;
        gm->HealthBar = true;
    }

    engine::GameObject& blue = buildFighter(s, false, kBlueStart);
    engine::GameObject& red = buildFighter(s, true, kRedStart);
    buildDuelWeapons(s);
    addFighterAccessories(blue, false);
    addFighterAccessories(red, true);

    auto& camObject = s.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition(engine::Vec3{0, 3, -10});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.backgroundColor = Color::rgb(135, 196, 235);
    auto& follow = camObject.addComponent<cameraDualJoystick>();
    follow.Joueur = torsoOf(blue, "Corps");
    follow.Joueur2 = torsoOf(red, "Corps d");
    follow.tailleCamera = 10;
    follow.TwoPlayerFocusValue = 8;
    // Hits and clashes play on the camera's own source.
    camObject.addComponent<engine::AudioSource>().playOnAwake = false;

    auto& fx = s.createObject("SoundEffect");
    fx.addComponent<engine::AudioSource>().playOnAwake = false;
    fx.addComponent<Sound>();

    addJoystick<LeftJoystick>(s, "Left Joystick", kLeftStick);
    addJoystick<RightJoystick>(s, "Right Joystick", kRightStick);
    s.createObject("Joystick Controller").addComponent<DualJoystickTouchContoller>();

    // The arena, its walls, backdrop and scores come from the match settings.
    GameBegin::addToScene(s);
    // Survival runs on its course with its own screen; a duel has the countdown, health bars,
    // result card and fades.
    if (gm->Survival) addSurvivalToScene(s);
    else CanvasGamePlay::addToScene(s);
    // The result card, pause panel and hint render their texts before they first show.
    s.createObject("Preload").addComponent<Preload>();
}

}  // namespace

}  // namespace game
