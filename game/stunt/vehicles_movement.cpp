/*
 * Carries one vehicle from seating its rider through launch and ejection to removal. _Start()
 * holds the body still and clones a rider into the current seat, _MoveVehicles() frees the body
 * and starts the wheel motors, and _Eject() releases the grips and gives the rider a direction.
 * Meanwhile update() stops the motors when their time is up and watches for the rider leaving.
 * playerExit, ignorePlayer and ignore_ carry that departure from one frame to the next and decide
 * when the player and vehicle layers collide again.
 */
#include "game/stunt/vehicles_movement.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/rigidbody_contact.h"
#include "game/stunt/vehicles_create_player.h"
#include "game/stunt/hazards/dust_manager.h"
#include "game/stunt/wheel_script.h"

namespace game {

namespace {
constexpr float kMotorTorque = 100000;
constexpr float kDustQuiet = 2;
}  // namespace

void VehiclesMovement::awake() {
    maskPlayer = engine::Physics2D::NameToLayer("Player");
    maskVehicles = engine::Physics2D::NameToLayer("VEHICLES");
    ignore_Collision(true);
    currentIndexPose = 0;
    // Without a rider creator the seat count is 0, which turns PrevPose() and NextPose() into
    // no-ops.
    maxIndexPose = _CreatePlayer ? static_cast<int>(_CreatePlayer->posSpawn.size()) : 0;
    // Replaces whatever value the field held before waking.
    duration = 10000;
}

void VehiclesMovement::ignore_Collision(bool ignore) {
    // The switch works on whole layers, so it affects everything on them and not just this vehicle
    // and its rider.
    if (maskPlayer >= 0 && maskVehicles >= 0) engine::Physics2D::IgnoreLayerCollision(maskPlayer, maskVehicles, ignore);
    ignore_ = ignore;
}

void VehiclesMovement::_Start() {
    if (rg2d) rg2d->setIsKinematic(true);
    motor = {speedMotor, kMotorTorque};
    for (auto& w : wheelJonit2D) {
        if (!w) continue;
        w->setMotor(motor);
        // Speed and torque are ready from here on, but the wheels stay undriven until
        // _MoveVehicles() turns the motors on.
        w->setUseMotor(false);
    }
    createPlayer();
    ignore_Collision(true);
    // Arms the one-time departure step in update(), which runs when playerExit turns true while
    // this is still set.
    ignorePlayer = true;
    playerExit = false;
}

void VehiclesMovement::createPlayer() {
    if (!_CreatePlayer) return;
    engine::GameObject* rider = _CreatePlayer->_Player(currentIndexPose);
    playerMovenent = rider ? rider->getComponent<PlayerMovement>() : nullptr;
    if (!playerMovenent) return;
    if (intro) rider->transform().setRotation(rider->transform().rotation() - 86.47552f);
    contactARM = playerMovenent->contactRg;
    if (contactARM) _ContactToARM();
    playerMovenent->_Start();
    // An intro rider is only for show: it is not handed to the player control and skips the flyer
    // and magnet checks.
    if (intro) return;
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->playerMovement = playerMovenent;
    playerMovenent->CheckFlyer();
    playerMovenent->CheckMagnet();
}

void VehiclesMovement::_ContactToARM() {
    rgTemp = playerMovenent ? playerMovenent->getComponent<RigidbodyContact>() : nullptr;
    if (!rgTemp) return;
    // On a chair, and in the seat with index 3 of any vehicle, the hands hold ShopcartContact
    // instead of the main body.
    engine::Rigidbody2D* target = (isChair || currentIndexPose == 3) ? ShopcartContact.get() : rg2d.get();
    for (auto& grip : rgTemp->fixedJoint2DARM) {
        if (!grip) continue;
        grip->setAutoConfigureConnectedAnchor(true);
        grip->setConnectedBody(target);
    }
}

void VehiclesMovement::setMotors(bool on) {
    for (auto& w : wheelJonit2D)
        if (w) w->setUseMotor(on);
}

void VehiclesMovement::_MoveVehicles(float ratio) {
    if (GUIManager::Instance) GUIManager::Instance->showButtonEject();
    // A kinematic body does not answer to forces, so the wheels could not drive the vehicle before
    // this.
    if (rg2d) rg2d->setIsKinematic(false);
    if (playerMovenent) playerMovenent->StartWithVehicles();
    setMotors(true);
    // With the duration of 10000 set in awake(), a ratio of 0.5 gives the motors 5000 real
    // seconds, whatever the game speed.
    motorsOffAt_ = engine::Time::realtimeSinceStartup() + static_cast<double>(duration * ratio);
    // Remembering the launch frame keeps update() from stopping the motors in that same frame,
    // even when the ratio is 0.
    motorsFrom_ = engine::Time::frameCount();
}

void VehiclesMovement::_Eject() {
    if (contactARM && rgTemp) {
        for (auto& grip : rgTemp->fixedJoint2DARM) {
            if (!grip) continue;
            grip->setConnectedBody(nullptr);
            grip->setEnabled(false);
        }
    }
    // The direction runs from the first marker to the second and is not normalised: markers at (1,
    // 1) and (1, 3) give (0, 2), so their distance counts too.
    if (playerMovenent && directionEject[0] && directionEject[1])
        playerMovenent->_Eject(directionEject[1]->transform().position().xy() -
                               directionEject[0]->transform().position().xy());
}

void VehiclesMovement::changeSeat() {
    if (playerMovenent) scene().destroy(playerMovenent->gameObject());
    // Cleared here because createPlayer() returns before assigning it when there is no rider
    // creator, which would leave the old rider in place.
    playerMovenent = nullptr;
    createPlayer();
    if (!intro && playerMovenent && PlayerControlManager::Instance)
        PlayerControlManager::Instance->addTargetToCamera(playerMovenent->gameObject());
}

void VehiclesMovement::PrevPose() {
    if (maxIndexPose <= 0) return;
    // Wraps around: with 4 seats, going back from 0 leads to 3. With a single seat the rider is
    // simply replaced in it.
    currentIndexPose = currentIndexPose == 0 ? maxIndexPose - 1 : currentIndexPose - 1;
    changeSeat();
}

void VehiclesMovement::NextPose() {
    if (maxIndexPose <= 0) return;
    currentIndexPose = currentIndexPose == maxIndexPose - 1 ? 0 : currentIndexPose + 1;
    changeSeat();
}

void VehiclesMovement::RemoveOb() {
    for (auto& part : wheelScripts)
        if (part && part->breaked) scene().destroy(part->gameObject());
    if (playerMovenent) scene().destroy(playerMovenent->gameObject());
    scene().destroy(gameObject());
}

int VehiclesMovement::brokenParts() const {
    int n = 0;
    for (const auto& part : wheelScripts)
        if (part && part->checkVehibreak()) ++n;
    return n;
}

float VehiclesMovement::CountBreakVehicles() {
    // The total runs on between calls: starting from 0 with two broken parts, the first call gives
    // 2 and the next 4.
    countBreak += static_cast<float>(brokenParts());
    return countBreak;
}

void VehiclesMovement::update() {
    // The motors' run after a launch, counted in real time (a timer: no allocation).
    if (motorsOffAt_ >= 0 && engine::Time::frameCount() > motorsFrom_ &&
        engine::Time::realtimeSinceStartup() >= motorsOffAt_) {
        // A negative time means that no motor run is pending, so the stop happens once per launch.
        motorsOffAt_ = -1;
        setMotors(false);
    }
    // Measured in game time, unlike the motors, so slow motion stretches the pause between dust
    // puffs.
    if (showdust && engine::Time::time() >= dustClearAt_) showdust = false;

    if (!playerExit && from_ && _to) {
        // The rider counts as gone once nothing on the player layer crosses the line between the
        // two markers.
        const auto hit = engine::Physics2D::Linecast(from_->transform().position().xy(), _to->transform().position().xy(),
                                                     maskPlayer >= 0 ? 1u << maskPlayer : 0u);
        if (!hit) {
            playerExit = true;
            // Only the flag changes here; the layers themselves are switched by the step below.
            ignore_ = false;
        }
    }
    // Clearing ignorePlayer makes this run once per rider departure, so the inertia and jump
    // set-up are not applied again every frame.
    if (playerExit && ignorePlayer) {
        ignorePlayer = false;
        ignore_Collision(false);
        if (!intro && GUIManager::Instance) GUIManager::Instance->hideButtonEject();
        if (playerMovenent) {
            playerMovenent->setInertia(0.05f);
            playerMovenent->setAllRgToJump();
        }
    }
    // After the departure the layers collide until the body is found touching the player layer.
    // That contact turns ignoring back on and sets ignore_, which ends this check.
    if (playerExit && !ignore_ && rg2d && maskPlayer >= 0) ignore_Collision(rg2d->isTouchingLayers(1u << maskPlayer));
}

void VehiclesMovement::onCollisionEnter2D(const engine::Collision2D& c) {
    if (showdust || !c.collider->gameObject().compareTag("PLATFORM")) return;
    // The contact count is tested first because points[0] is read for the position.
    if (DustManager::Instance && c.contactCount > 0) DustManager::Instance->play(engine::Vec3{c.points[0].point, 0});
    // Set even when no dust was played, so the quiet time starts with the platform hit itself.
    showdust = true;
    dustClearAt_ = engine::Time::time() + kDustQuiet;
}

void VehiclesMovement::inspect(engine::Inspector& in) {
    in.field("duration", duration);
    in.field("speedMotor", speedMotor);
    in.field("ignorePlayer", ignorePlayer);
    in.field("currentIndexPose", currentIndexPose);
    in.field("maxIndexPose", maxIndexPose);
    in.field("contactARM", contactARM);
    in.field("isChair", isChair);
    in.field("intro", intro);
    in.field("countBreak", countBreak);
    in.field("ignore_", ignore_);
    in.field("playerExit", playerExit);
    in.field("showdust", showdust);
    in.readOnly("parts", static_cast<int>(wheelScripts.size()));
    in.readOnly("brokenParts", brokenParts());
}

}  // namespace game
