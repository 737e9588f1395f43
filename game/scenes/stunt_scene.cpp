#include "game/scenes/stunt_scene.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer_hooks.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/saved_keys.h"
#include "game/economy/sound_script.h"
#include "game/prefabs/character_skins.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/prefabs/rider_prefab.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/prefabs/vehicle_prefabs.h"
#include "game/scenes/economy_objects.h"
#include "game/services/config.h"
#include "game/stunt/check_blood.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/file_setup.h"
#include "game/stunt/follow_camera.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/hazards/firework_script.h"
#include "game/stunt/hazards/stunt_hazard_prefabs.h"
#include "game/stunt/map_manager.h"
#include "game/stunt/select/character_select_manager.h"
#include "game/stunt/select/stunt_choice_panels.h"
#include "game/stunt/select/stunt_unlock_tuning.h"
#include "game/stunt/select/vehicle_select_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/score_end_game.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/slow_motion_manager.h"
#include "game/stunt/vehicles_create_player.h"
#include "game/stunt/vehicles_manager.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

}  // namespace

void prepareStuntLayers() {
    nameStuntLayers();
    // Limbs overlap at their joints and vehicle parts inside their chassis: neither collides
    // with its own kind.
    engine::Physics2D::IgnoreLayerCollision(kStuntPlayerLayer, kStuntPlayerLayer, true);
    engine::Physics2D::IgnoreLayerCollision(kStuntVehiclesLayer, kStuntVehiclesLayer, true);
}

namespace {

// The next stunt level, reloading the scene (the level choice screen does this from the menu).
void nextLevel() {
    if (BadLogic::playing) return;
    const int levels = stuntLevelCount();
    BadLogic::nameMap = levels > 0 ? (BadLogic::nameMap + 1) % levels : 0;
    if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene("TEST");
}

engine::UiText& hudLabel(engine::Scene& s, engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                         Vec2 size, int font, Color color) {
    return ui::label(ui::element(s, name, parent, anchor, at, size), "", font, color, 3);
}

void buildPlayScreen(engine::Scene& s, PlayerControlManager& control, ScoreManager& score) {
    engine::Scene::BuildScope scope(s);
    engine::GameObject& canvas = ui::canvas(s, "StuntCanvas", 40);

    // Live and best score, top centre.
    score.txtScore = hudLabel(s, canvas, "Score", {0.5f, 1}, {0, -48}, {400, 70}, 56, Color::white());
    score.txtScore->text = "0";
    score.txtBestScore = hudLabel(s, canvas, "BestScore", {0.5f, 1}, {0, -100}, {400, 40}, 26, mc::yellow);

    // The launch bar and its button, bottom right.
    engine::UiRect& barBack = ui::element(s, "PowerBar", canvas, {1, 0}, {-90, 380}, {44, 300});
    ui::box(barBack, engine::UiShape::Capsule, Color::rgb(22, 27, 48, 220), 4);
    engine::UiRect& fillRect = ui::element(s, "Fill", barBack.gameObject(), {0.5f, 0.5f}, {0, 0}, {30, 284});
    engine::UiImage& fill = ui::box(fillRect, engine::UiShape::Capsule, mc::orange, 0);
    fill.type = engine::UiImageType::Filled;
    fill.fillMethod = engine::FillMethod::Vertical;
    fill.fillAmount = 0;
    control.progressBar = fill;

    engine::UiButton& play = ui::button(s, "btnPlay", canvas, {1, 0}, {-90, 150}, {150, 150}, mc::green, "GO!", {});
    auto& hooks = play.gameObject().addComponent<engine::UiPointerHooks>();
    hooks.down = [](engine::PointerEventData&) {
        if (PlayerControlManager::Instance && !BadLogic::playing) PlayerControlManager::Instance->OnStartPress();
    };
    hooks.up = [](engine::PointerEventData&) {
        if (PlayerControlManager::Instance && PlayerControlManager::Instance->pressing)
            PlayerControlManager::Instance->OnFinishPress();
    };
    control.btnPlay = play.gameObject();
    engine::UiButton& reset = ui::button(s, "btnReset", canvas, {1, 0}, {-120, 110}, {210, 110}, mc::blue, "RESET", [] {
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->click_Reset(false);
    });
    reset.gameObject().setActive(false);
    control.btnReset = reset.gameObject();
    engine::UiButton& view = ui::button(s, "btnView", canvas, {0, 1}, {110, -130}, {150, 56}, mc::slate, "VIEW", {});
    control.btnView = view.gameObject();

    auto& gui = canvas.addComponent<GUIManager>();
    gui.ControlManager = control;
    // The pre-launch panel: pose arrows and the vehicle choice.
    engine::GameObject& panel = ui::element(s, "panelUIGPL", canvas, {0.5f, 0}, {-60, 70}, {820, 110}).gameObject();
    ui::button(s, "btnPrev", panel, {0, 0.5f}, {60, 0}, {100, 90}, mc::purple, "<", [] {
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->PrevPose();
    });
    ui::button(s, "btnNext", panel, {1, 0.5f}, {-60, 0}, {100, 90}, mc::purple, ">", [] {
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->NextPose();
    });
    ui::button(s, "btnVehicle", panel, {0.5f, 0.5f}, {-190, 0}, {190, 80}, mc::orange, "VEHICLE", [] {
        if (VehicleSelectManager::Instance) VehicleSelectManager::Instance->ShowVehicleSelect();
    });
    ui::button(s, "btnCharacter", panel, {0.5f, 0.5f}, {0, 0}, {160, 80}, mc::green, "RIDER", [] {
        if (CharacterSelectManager::Instance) CharacterSelectManager::Instance->ShowCharacterSelect();
    });
    ui::button(s, "btnLevel", panel, {0.5f, 0.5f}, {180, 0}, {160, 80}, mc::blue, "LEVEL", nextLevel);
    gui.panelUIGPL = panel;
    engine::UiText& countdown = hudLabel(s, canvas, "txtCountdown", {0.5f, 0.5f}, {0, 120}, {300, 200}, 150, mc::yellow);
    gui.txtCountdown = countdown;
    engine::UiButton& eject = ui::button(s, "btnEject", canvas, {0, 0}, {120, 150}, {180, 110}, mc::red, "EJECT", [] {
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->__OnClickEject();
    });
    gui.goBtnEject = eject.gameObject();
    engine::GameObject& coins = addCoinHud(s, false);
    if (engine::GameObject* text = coins.findDescendant("CoinCounter/TextCoin")) gui.txtCoinmain = text->getComponent<engine::UiText>();

    // The end screen: the score table and the way to try again.
    engine::GameObject& endCanvas = ui::canvas(s, "EndScreen", 60);
    engine::UiRect& card = ui::element(s, "Card", endCanvas, {0.5f, 0.5f}, {0, 0}, {620, 560});
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 235), 5, 28);
    auto& end = endCanvas.addComponent<ScoreEndGame>();
    end.txtTitle = hudLabel(s, card.gameObject(), "Title", {0.5f, 1}, {0, -50}, {580, 70}, 44, mc::yellow);
    static constexpr const char* kRows[] = {"DAMAGE", "AIR TIME", "FLIPS", "BROKEN BONES", "BROKEN PARTS", "COINS"};
    for (int i = 0; i < 6; ++i) {
        const float y = -120.0f - i * 56.0f;
        engine::UiText& name = hudLabel(s, card.gameObject(), std::string("Row ") + kRows[i], {0, 1}, {170, y}, {280, 50}, 28,
                                        i == 5 ? mc::yellow : Color::white());
        name.text = kRows[i];
        name.alignment = engine::TextAnchor::MiddleLeft;
        engine::UiText& value = hudLabel(s, card.gameObject(), std::string("Value ") + kRows[i], {1, 1}, {-190, y}, {320, 50}, 28,
                                         i == 5 ? mc::yellow : Color::white());
        value.alignment = engine::TextAnchor::MiddleRight;
        end.TEXTS.emplace_back(value);
    }
    ui::button(s, "btnRePlay", card.gameObject(), {0.5f, 0}, {0, 70}, {260, 84}, mc::green, "AGAIN", [] {
        if (GUIManager::Instance) GUIManager::Instance->ClickAgain();
    });
    gui.scoreEndGame = end;
    score._scoreUI = end;
}

}  // namespace

void buildStuntScene(engine::Scene& s) {
    prepareStuntLayers();
    s.createObject("Config").addComponent<Config>().gameType = GameType::RagdollPhysic;
    if (!CheckBlood::instance) s.createObject("CheckBlood").addComponent<CheckBlood>();
    addEconomyObjects(s, false);
    SoundScript::addToScene(s);

    const DataNode rider = DataFiles::load("tuning/stunt_rider.json");
    auto& setup = s.createObject("FileSetup").addComponent<FileSetup>();
    setup.colorNormal = {rider.child("tints").color("front"), rider.child("tints").color("back")};
    s.createObject("SlowMotionManager").addComponent<SlowMotionManager>();
    auto& score = s.createObject("ScoreManager").addComponent<ScoreManager>();
    FireworkScript& fireworks = addStuntEffects(s);

    auto& camObject = s.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition(engine::Vec3{0, 0, -10});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.backgroundColor = Color::rgb(120, 200, 240);
    auto& follow = camObject.addComponent<FollowCamera>();

    engine::GameObject& controlObject = s.createObject("PlayerControlManager");
    engine::GameObject& vehiclesObject = s.createObject("VehiclesManager");
    auto& vehicles = vehiclesObject.addComponent<VehiclesManager>();
    auto& list = vehiclesObject.addComponent<VehiclesCreatePlayer>();
    for (int i = 0; i < vehicleCount(); ++i) list._PlayerPref.push_back(vehiclePrefab(i));
    vehicles.vehicles_ = list;

    auto& control = controlObject.addComponent<PlayerControlManager>();
    control.procamera = follow;
    control.vehiclesManager = vehicles;
    control.skins = buildCharacterSkins();

    // The level is cloned when MapManager wakes, after everything above exists; its launch
    // points and vehicle spawn are wired in then.
    auto& maps = s.createObject("MapManager").addComponent<MapManager>();
    for (int i = 0; i < stuntLevelCount(); ++i) maps.Maps.push_back(stuntLevelPrefab(i));
    engine::Ref<PlayerControlManager> controlRef = control;
    engine::Ref<VehiclesCreatePlayer> listRef = list;
    engine::Ref<engine::Camera> camRef = cam;
    maps.onBuilt = [controlRef, listRef, camRef](engine::GameObject& root, int index) {
        const StuntLevel built = describeStuntLevel(root, index);
        if (PlayerControlManager* c = controlRef.get()) {
            for (const StuntLaunchPoint& p : built.poses)
                c->POSE.push_back({p.point->getComponent<DirectionAddForce>(), riderPrefab({p.posture, false, false})});
            if (!c->POSE.empty()) c->posFake = c->POSE.back();
        }
        if (VehiclesCreatePlayer* l = listRef.get())
            for (std::size_t i = 0; i < l->_PlayerPref.size(); ++i) l->posSpawn.emplace_back(built.vehicleSpawn);
        if (engine::Camera* c = camRef.get()) {
            c->orthographicSize = built.cameraSize;
            if (!built.poses.empty())
                c->transform().setPosition(engine::Vec3{built.poses[0].point->transform().position().xy(), -10});
        }
    };
    buildPlayScreen(s, control, score);
    addStuntChoicePanels(s);
    UnlockEntry::coinsChanged = [] {
        if (GUIManager::Instance) GUIManager::Instance->UpdateTextCoin();
    };
    if (GUIManager* gui = s.findObjectOfType<GUIManager>(true)) gui->fireWork = fireworks;
}

void validateStuntData() {
    validateRiderTuning();
    validateVehicleTuning();
    validateStuntUnlocks();
    const int levels = stuntLevelCount();
    if (levels < 1) throw engine::DataError("levels/stunt0.json: the stunt mode has no level");
    for (int i = 0; i < levels; ++i) validateStuntLevel(i);
}

}  // namespace game
