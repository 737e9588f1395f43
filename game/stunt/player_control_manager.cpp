/*
 * Runs a stunt attempt from the choice of pose to the reset. Spawning puts a rider or a vehicle at
 * the start, holding the launch button sweeps a power bar, and letting go turns the bar's fill
 * into the launch ratio and sets BadLogic::playing. A reset clears that flag, destroys the live
 * rider or vehicle and spawns a new one. isVehicles decides which of the two kinds is spawned,
 * launched and re-posed.
 */
#include "game/stunt/player_control_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/ui_image.h"
#include "game/economy/bad_logic.h"
#include "game/services/cas_manager.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/follow_camera.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/hazards/arrow_manager.h"
#include "game/stunt/hazards/gun_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/vehicles_manager.h"
#include "game/stunt/vehicles_movement.h"

namespace game {

namespace {
constexpr float kLaunchPower = 5500;
}

void PlayerControlManager::awake() {
    engine::Physics2D::IgnoreLayerCollision(0, 0, false);
    // The first instance keeps the slot, and onDestroy clears it only for its owner, so destroying
    // a second one leaves the first reachable.
    if (!Instance) Instance = this;
    fake = BadLogic::fake;
}

void PlayerControlManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerControlManager::start() {
    currentIndexPose = 0;
    // This is the number of poses, not the last index. It is read once here, so poses added to
    // POSE later stay out of reach of PrevPose and NextPose.
    maxIndexPose = static_cast<int>(POSE.size());
    if (isVehicles) createWithVehicles(0);
    else if (!POSE.empty()) createNewPlayer(POSE[0], 0);
    offDirection();
}

void PlayerControlManager::offDirection() {
    for (int i = 0; i < static_cast<int>(POSE.size()); ++i)
        if (POSE[i].directionAddForce) POSE[i].directionAddForce->gameObject().setActive(i == currentIndexPose);
}

// Doesn't remove an earlier rider: callers that replace one destroy it first. With fake set,
// posFake is spawned whichever pose was chosen.
void PlayerControlManager::createNewPlayer(const PoseType& chosen, float duration) {
    const PoseType& pose = fake ? posFake : chosen;
    pressing = false;
    curPlayerPref = pose.playerPref;
    curDirection = pose.directionAddForce;
    if (progressBar) progressBar->fillAmount = 0;
    if (!curPlayerPref) return;
    engine::GameObject& rider = scene().instantiate(curPlayerPref);
    playerMovement = rider.getComponent<PlayerMovement>();
    if (!playerMovement) return;
    // _Start must run before the position is set, because it moves the rider to its own
    // pointStart; the launch point's PosStart then has the last word. It also makes the bodies
    // kinematic, which holds the rider still until launch.
    playerMovement->_Start();
    playerMovement->directionI = curDirection;
    if (curDirection && curDirection->PosStart) rider.transform().setPosition(curDirection->PosStart->transform().position());
    playerMovement->power = kLaunchPower;
    playerMovement->CheckFlyer();
    playerMovement->CheckMagnet();
    if (procamera) procamera->AddCameraTarget(rider, 1, 1, duration);
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
}

void PlayerControlManager::createWithVehicles(float duration) {
    pressing = false;
    if (progressBar) progressBar->fillAmount = 0;
    // A manager assigned to this component wins over the shared instance.
    VehiclesManager* manager = vehiclesManager ? vehiclesManager.get() : VehiclesManager::Instance;
    if (!manager) return;
    vehiclesMovement = manager->create_vehiclesMovement();
    if (!vehiclesMovement) return;
    vehiclesMovement->_Start();
    if (procamera && vehiclesMovement->playerMovenent)
        procamera->AddCameraTarget(vehiclesMovement->playerMovenent->gameObject(), 1, 1, duration);
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
}

void PlayerControlManager::sweepBar(float dt) {
    timer += dt;
    if (isUp) value = timer / durationClick;
    if (isDown) value = (durationClick - timer) / durationClick;
    if (value > 1.15f) {
        timer = 0;
        isUp = false;
        isDown = true;
    } else if (value < -0.15f) {
        timer = 0;
        isUp = true;
        isDown = false;
    }
    if (progressBar) progressBar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// The launch key obeys the same limits as the button: it does nothing while the button is hidden,
// a run is on or the game is paused.
bool PlayerControlManager::launchReady() const {
    return btnPlay && btnPlay->activeSelf() && !BadLogic::playing && !BadLogic::pause;
}

void PlayerControlManager::update() {
    // The keyboard and the first pad work the on-screen controls: Space or A is the launch
    // button, R or Y the reset, the arrows or the shoulder buttons the pose arrows.
    using engine::Input;
    if (Input::getAnyKeyDown({"Space", "Pad1 A"}) && launchReady()) OnStartPress();
    if (Input::getAnyKeyUp({"Space", "Pad1 A"}) && pressing) OnFinishPress();
    if (Input::getAnyKeyDown({"R", "Pad1 Y"}) && !BadLogic::pause) click_Reset(false);
    // Changing the pose destroys the live rider, so it is shut out during a press and during a
    // run.
    if (!BadLogic::playing && !pressing && !BadLogic::pause) {
        if (Input::getAnyKeyDown({"Left", "Pad1 Leftshoulder"})) PrevPose();
        if (Input::getAnyKeyDown({"Right", "Pad1 Rightshoulder"})) NextPose();
    }
    if (pressing) sweepBar(engine::Time::deltaTime());
}

void PlayerControlManager::OnStartPress() {
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(false);
    if (btnView && btnView->activeSelf()) btnView->setActive(false);
    timer = 0;
    value = 0;
    isUp = true;
    isDown = false;
    pressing = true;
}

void PlayerControlManager::OnFinishPress() {
    pressing = false;
    // The bar's fill is used first, so the launch matches what the player saw. Without a bar the
    // raw value may lie outside 0 to 1, which is why it is clamped here.
    const float launchRatio = std::clamp(progressBar ? progressBar->fillAmount : value, 0.0f, 1.0f);
    BadLogic::playing = true;
    if (btnPlay) btnPlay->setActive(false);
    if (btnReset) btnReset->setActive(true);
    if (isVehicles) {
        if (vehiclesMovement) vehiclesMovement->_MoveVehicles(launchRatio);
    } else if (playerMovement) {
        playerMovement->ratio = launchRatio;
        playerMovement->_AddForceAtPosition();
    }
}

void PlayerControlManager::showBar(bool on) {
    if (!progressBar) return;
    // The fill goes with the frame it sits in.
    engine::GameObject& fill = progressBar->gameObject();
    (fill.parent() ? *fill.parent() : fill).setActive(on);
}

// Both references are cleared after the removal, so later calls skip the destroyed objects instead
// of reaching them.
void PlayerControlManager::destroyLive() {
    if (vehiclesMovement) {
        vehiclesMovement->RemoveOb();
        vehiclesMovement = nullptr;
    }
    if (playerMovement) {
        scene().destroy(playerMovement->gameObject());
        playerMovement = nullptr;
    }
}

// A pose index outside POSE, as with an empty list, spawns nothing.
void PlayerControlManager::spawn(float duration) {
    if (isVehicles) createWithVehicles(duration);
    else if (currentIndexPose >= 0 && currentIndexPose < static_cast<int>(POSE.size()))
        createNewPlayer(POSE[static_cast<std::size_t>(currentIndexPose)], duration);
}

// Undoes what a run and its end changed: the camera that restDetection switched off and the bar
// that _OnEndGame hid both come back. The camera lets go of its targets before they are destroyed,
// and the old rider goes before the new one is spawned, since spawning overwrites the reference
// needed to destroy it.
void PlayerControlManager::click_Reset(bool showads) {
    BadLogic::playing = false;
    if (GunManager::instance) GunManager::instance->OnEndGame();
    StatusCam(true);
    showBar(true);
    if (ArrowManager::Instance) ArrowManager::Instance->RessetArrow();
    GUIManager* gui = GUIManager::Instance;
    if (gui) gui->disable_txtCountdown();
    if (ScoreManager::Instance) ScoreManager::Instance->_resetScore();
    if (procamera) procamera->RemoveAllCameraTargets();
    destroyLive();
    spawn(isVehicles ? 0.2f : 0.3f);
    if (btnPlay) btnPlay->setActive(true);
    if (btnReset) btnReset->setActive(false);
    if (gui) gui->hideButtonEject();
    // Each reset counts, including those from the keyboard that pass false, so the number handed
    // to the ad request covers them all.
    countads += 1;
    if (showads) CASManager::requestPacedInterstitial(countads);
}

void PlayerControlManager::PrevPose() {
    if (isVehicles) {
        if (vehiclesMovement) vehiclesMovement->PrevPose();
        return;
    }
    if (maxIndexPose <= 0) return;
    // Wraps round the ends: with 4 poses, going back from 0 gives 3, and NextPose goes from 3 to
    // 0.
    currentIndexPose = currentIndexPose == 0 ? maxIndexPose - 1 : currentIndexPose - 1;
    _choosePose();
}

void PlayerControlManager::NextPose() {
    if (isVehicles) {
        if (vehiclesMovement) vehiclesMovement->NextPose();
        return;
    }
    if (maxIndexPose <= 0) return;
    currentIndexPose = currentIndexPose == maxIndexPose - 1 ? 0 : currentIndexPose + 1;
    _choosePose();
}

// The rider branch indexes POSE without a check, so currentIndexPose must be valid. PrevPose and
// NextPose ensure this by returning early when there are no poses.
void PlayerControlManager::_choosePose() {
    if (procamera) procamera->RemoveAllCameraTargets();
    if (isVehicles) {
        if (vehiclesMovement) vehiclesMovement->RemoveOb();
        vehiclesMovement = nullptr;
        createWithVehicles(0.5f);
        return;
    }
    if (playerMovement) scene().destroy(playerMovement->gameObject());
    playerMovement = nullptr;
    createNewPlayer(POSE[static_cast<std::size_t>(currentIndexPose)], 0);
    offDirection();
}

void PlayerControlManager::__OnClickEject() {
    if (vehiclesMovement) vehiclesMovement->_Eject();
    if (GUIManager::Instance) GUIManager::Instance->hideButtonEject();
}

// The reset button is hidden for either status; only the play button follows it.
void PlayerControlManager::ModeReivew(bool status) {
    if (btnPlay) btnPlay->setActive(status);
    if (btnReset) btnReset->setActive(false);
}

// Drops the earlier targets first, so the camera follows this object alone.
void PlayerControlManager::addTargetToCamera(engine::GameObject& target) {
    if (!procamera) return;
    procamera->RemoveAllCameraTargets();
    procamera->AddCameraTarget(target, 1, 1, 0);
}

void PlayerControlManager::_OnEndGame() {
    if (btnReset) btnReset->setActive(false);
    showBar(false);
}

void PlayerControlManager::OutVehicle() {
    if (vehiclesMovement) vehiclesMovement->OutVehicle();
}

// Switches the component and leaves its target list alone, so following can resume without adding
// the rider again.
void PlayerControlManager::StatusCam(bool on) {
    if (procamera) procamera->setEnabled(on);
}

void PlayerControlManager::inspect(engine::Inspector& in) {
    in.field("durationClick", durationClick);
    in.field("pressing", pressing);
    in.field("timer", timer);
    in.field("isUp", isUp);
    in.field("isDown", isDown);
    in.field("value", value);
    in.field("currentIndexPose", currentIndexPose);
    in.field("maxIndexPose", maxIndexPose);
    in.field("isVehicles", isVehicles);
    in.field("countads", countads);
    in.field("fake", fake);
    in.reference("playerMovement", playerMovement.get());
    in.reference("vehiclesMovement", vehiclesMovement.get());
}

}  // namespace game
