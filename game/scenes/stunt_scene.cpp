/*
 * Assembles the playable stunt scene in code. Shared services come first, then the camera, the
 * vehicle list and the launch controller, and then MapManager, which receives the level prefabs.
 * Level-dependent values are not known at that stage, so MapManager's onBuilt callback later fills
 * in the launch poses, the vehicle spawns and the camera framing. The play screen is built last,
 * because it needs the controller, the score and the zoom effect, and the choice panels and
 * fireworks are then hooked to its GUIManager. Data checking is a separate entry point that builds
 * nothing.
 */
#include "game/scenes/stunt_scene.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "game/economy/sound_script.h"
#include "game/prefabs/character_skins.h"
#include "game/prefabs/rider_prefab.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/prefabs/vehicle_prefabs.h"
#include "game/scenes/economy_objects.h"
#include "game/scenes/stunt_play_screen.h"
#include "game/services/config.h"
#include "game/stunt/camera_effect_before_game.h"
#include "game/stunt/check_blood.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/file_setup.h"
#include "game/stunt/follow_camera.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/hazards/firework_script.h"
#include "game/stunt/hazards/stunt_hazard_prefabs.h"
#include "game/stunt/map_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/select/stunt_choice_panels.h"
#include "game/stunt/select/stunt_unlock_tuning.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/slow_motion_manager.h"
#include "game/stunt/vehicles_create_player.h"
#include "game/stunt/vehicles_manager.h"

namespace game {

namespace {

using engine::Color;

}  // namespace

void prepareStuntLayers() {
    nameStuntLayers();
    // Limbs overlap at their joints and vehicle parts inside their chassis: neither collides
    // with its own kind.
    engine::Physics2D::IgnoreLayerCollision(kStuntPlayerLayer, kStuntPlayerLayer, true);
    engine::Physics2D::IgnoreLayerCollision(kStuntVehiclesLayer, kStuntVehiclesLayer, true);
}

void buildStuntScene(engine::Scene& s) {
    prepareStuntLayers();
    // Config defaults to the duel style, so the stunt style must be chosen here. Its profile pairs
    // a time scale of 0.0002 with steps of 0.0001 s, so one real second holds two physics steps
    // until something changes the scale.
    s.createObject("Config").addComponent<Config>().gameType = GameType::RagdollPhysic;
    // An instance that already exists is reused instead of gaining a second one beside it.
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
    // Index i in this list is vehicle number i. It must be full before a level is built, because
    // onBuilt sizes the spawn list from it.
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
    // The callback runs after this function has returned, so it holds Ref handles and tests each
    // one. A target that is gone skips only its own share of the wiring.
    engine::Ref<PlayerControlManager> controlRef = control;
    engine::Ref<VehiclesCreatePlayer> listRef = list;
    engine::Ref<engine::Camera> camRef = cam;
    maps.onBuilt = [controlRef, listRef, camRef](engine::GameObject& root, int index) {
        const StuntLevel built = describeStuntLevel(root, index);
        if (PlayerControlManager* c = controlRef.get()) {
            // Each pose pairs a launch point's force component with a rider prefab in that point's
            // posture, in the order the level lists them.
            for (const StuntLaunchPoint& p : built.poses)
                c->POSE.push_back({p.point->getComponent<DirectionAddForce>(), riderPrefab({p.posture, false, false})});
            // The last pose doubles as posFake: with three poses it is index 2. The empty check
            // matters because back() on an empty list is undefined.
            if (!c->POSE.empty()) c->posFake = c->POSE.back();
        }
        // Every vehicle gets the same spawn point, repeated so that posSpawn runs parallel to
        // _PlayerPref: four prefabs add four equal entries.
        if (VehiclesCreatePlayer* l = listRef.get())
            for (std::size_t i = 0; i < l->_PlayerPref.size(); ++i) l->posSpawn.emplace_back(built.vehicleSpawn);
        if (engine::Camera* c = camRef.get()) {
            c->orthographicSize = built.cameraSize;
            // The view starts on the first launch point and keeps the depth of -10 set above. A
            // level without poses leaves the camera where it was.
            if (!built.poses.empty())
                c->transform().setPosition(engine::Vec3{built.poses[0].point->transform().position().xy(), -10});
        }
    };
    auto& zoom = camObject.addComponent<CameraEffectBeforeGame>();
    zoom.cameraMain = cam;
    zoom.procam = follow;
    maps.cameraEffect = zoom;
    buildStuntPlayScreen(s, control, score, zoom);
    const StuntChoicePanels panels = addStuntChoicePanels(s);
    // This lookup has to follow buildStuntPlayScreen, which creates the GUIManager. Without one,
    // the panels and fireworks stay unconnected.
    if (GUIManager* gui = s.findObjectOfType<GUIManager>(true)) {
        connectChoicePanels(*gui, panels);
        const engine::Ref<FireworkScript> fw(&fireworks);
        gui->startFireworks = [fw] {
            if (fw) fw->_Play();
        };
        gui->resetFireworks = [fw] {
            if (fw) fw->resetGO();
        };
    }
}

void validateStuntData() {
    validateRiderTuning();
    validateVehicleTuning();
    validateStuntUnlocks();
    const int levels = stuntLevelCount();
    // The count is checked first because the loop below would accept zero levels without testing
    // anything.
    if (levels < 1) throw engine::DataError("levels/stunt0.json: the stunt mode has no level");
    for (int i = 0; i < levels; ++i) validateStuntLevel(i);
}

}  // namespace game
