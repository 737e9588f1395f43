/*
 * Carries one stunt rider from its held start to the end of its run. _Start freezes the bodies,
 * _AddForceAtPosition frees them and leaves the push to lateUpdate, and a rider on a vehicle is
 * freed by StartWithVehicles without a push. update counts flips and air time and, while checking
 * is set, watches the root body's speed. Trigger contacts supply the air state. A long enough rest
 * passes the totals to ScoreManager and closes the run through GUIManager.
 */
#include "game/fighter/joystick_left.h"
#include "game/stunt/player_movement.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/bad_logic.h"
#include "game/economy/saved_keys.h"
#include "game/economy/sound_script.h"
#include "game/stunt/collision_control.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/vehicles_movement.h"

namespace game {

namespace {

// A rider slower than kRestSpeed counts down from kRestTime. The countdown shows below 2.5, after
// about half a second of rest, and the run ends below -0.4, after about 3.4 seconds.
constexpr float kRestSpeed = 1;
constexpr float kRestTime = 3;
constexpr float kCountdownFrom = 2.5f;
constexpr float kEndAt = -0.4f;
constexpr float kLooseFlightSpeed = 10;

void setSprite(engine::SpriteRenderer* r, const engine::Sprite& s) {
    if (r) r->sprite = s;
}

}  // namespace

int PlayerMovement::skinIndexOf(std::string_view id) {
    for (std::size_t i = 0; i < kCharacterIds.size(); ++i)
        if (kCharacterIds[i] == id) return static_cast<int>(i);
    return -1;
}

void PlayerMovement::awake() {
    collisionControl.clear();
    // Bodies without a CollisionControl still get an empty entry, so this list matches rg2dchils
    // index for index. Loops over it must check for null.
    for (auto& rb : rg2dchils) collisionControl.emplace_back(rb ? rb->getComponent<CollisionControl>() : nullptr);
    // Replaces the field's default, so a powerEject set before awake is lost.
    powerEject = localEject ? powerLocalEject : BadLogic::powerEject;
    // Must come before Setskin, which writes through the renderers collected here.
    GetBody();
    const std::string id = readString(keys::currentChar);
    if (id.empty()) return;
    const int index = skinIndexOf(id);
    if (index < 0) return;
    Setskin(index);
    // Reached only with a known saved character. An empty or unknown id leaves the rider's own
    // sprites, this child of the head included, as they were.
    if (headd && !headd->gameObject().children().empty())
        if (auto* sr = headd->gameObject().children().front()->getComponent<engine::SpriteRenderer>())
            sr->setEnabled(false);
}

// Limb k fills slots 2k and 2k + 1, so "arm_A (1)", k = 2, takes 4 and 5. A missing limb or
// overlay leaves its slot null, and Setskin skips it.
void PlayerMovement::GetBody() {
    for (int k = 0; k < kLimbCount; ++k) {
        engine::GameObject* limb = gameObject().findChild(kLimbNames[k]);
        body[2 * k] = limb ? limb->getComponent<engine::SpriteRenderer>() : nullptr;
        auto* cc = limb ? limb->getComponent<CollisionControl>() : nullptr;
        body[2 * k + 1] = cc ? cc->sprStatus.get() : nullptr;
    }
}

void PlayerMovement::Setskin(int skinIndex) {
    if (skinIndex < 0 || !PlayerControlManager::Instance) return;
    const auto& skins = PlayerControlManager::Instance->skins;
    if (skinIndex >= static_cast<int>(skins.size())) return;
    const Skins& skin = skins[static_cast<std::size_t>(skinIndex)];
    for (int k = 0; k < kLimbCount; ++k) {
        // Several limbs share a sprite: both "arm_A" and "arm_B", limbs 1 and 3, take sprite 1.
        const engine::Sprite& s = skin.bodysprites[static_cast<std::size_t>(kSkinSpriteOfLimb[k])];
        setSprite(body[2 * k].get(), s);
        // The overlay is the limb's silhouette, so it takes the same outline of parts.
        if (engine::SpriteRenderer* overlay = body[2 * k + 1].get()) {
            overlay->sprite = s;
            for (std::size_t i = 0; i < overlay->sprite.partCount(); ++i) {
                engine::SpritePart& p = overlay->sprite.part(i);
                // Flat white without gradient or outline leaves only the shape of each part.
                p.tinted = true;
                p.gradient = false;
                p.color = engine::Color::white();
                p.outlineWidth = 0;
            }
        }
    }
}

void PlayerMovement::_Start() {
    if (pointStart) transform().setPosition(pointStart->transform().position());
    if (rg2d) rg2d->setIsKinematic(true);
    _KinematicOfRg2dChils(true);
    setInertia(0.34f);
    checking = changeLimit = setOnSidedown = jump = false;
    dame = true;
    angleMove = 0;
    // Without a GUIManager the rider counts as an intro one: restDetection still runs, but shows
    // no countdown, leaves the camera alone and doesn't end the run.
    intro = GUIManager::Instance == nullptr;
}

// The bodies are made dynamic before the push, since a kinematic body doesn't respond to forces.
// ratio must be set by the time lateUpdate reads it.
void PlayerMovement::_AddForceAtPosition() {
    checking = true;
    if (rg2d) rg2d->setIsKinematic(false);
    _KinematicOfRg2dChils(false);
    pendingLaunch_ = true;
}

void PlayerMovement::lateUpdate() {
    if (!pendingLaunch_) return;
    // The push lands at the end of the frame in which the launch was asked for.
    pendingLaunch_ = false;
    if (rg2d && directionI) {
        // With power 5500 and ratio 0.5 the push is Direction times 2750. It acts at the launch
        // point, so a push off the body's centre of mass also makes it spin.
        const engine::Vec2 f = directionI->Direction.xy() * (power * ratio);
        rg2d->addForceAtPosition(f, directionI->transform().position().xy());
    }
    setOnSidedown = false;
    jump = true;
    // Air time gathered before the launch doesn't count towards the score.
    timerAir = 0;
    if (SoundScript::Instance) SoundScript::Instance->PlayClipStart();
}

void PlayerMovement::StartWithVehicles() {
    checking = true;
    changeLimit = false;
    if (rg2d) rg2d->setIsKinematic(false);
    _KinematicOfRg2dChils(false);
    setInertia(0.34f);
}

void PlayerMovement::_Eject(engine::Vec2 direction) {
    setAllRgToJump();
    if (rg2d) rg2d->addForce(direction * powerEject);
}

void PlayerMovement::setInertia(float inertia) {
    for (auto& rb : rg2dchils)
        if (rb) rb->setInertia(inertia);
}

void PlayerMovement::_KinematicOfRg2dChils(bool kinematic) {
    for (auto& rb : rg2dchils)
        if (rb) rb->setIsKinematic(kinematic);
}

void PlayerMovement::setAllRgToJump() {
    // Lets the next "CheckEnd" contact bring the normal joint angles back.
    changeLimit = false;
    for (auto& cc : collisionControl)
        if (cc) cc->_setAngleOnJump();
    engine::Log::write("To Jump");
}

void PlayerMovement::setAllToNormal() {
    for (auto& cc : collisionControl)
        if (cc) cc->_setAngleNormal();
    engine::Log::write("To normal");
}

void PlayerMovement::showBoneALL() {
    // Works once per rider, however many callers ask.
    if (isShowBoneall) return;
    isShowBoneall = true;
    for (auto& cc : collisionControl)
        if (cc) cc->showBoneAll();
}

void PlayerMovement::CheckMagnet() {
    if (magnetCollider) magnetCollider->setEnabled(BadLogic::magnet);
    if (magnetComponent) magnetComponent->setEnabled(BadLogic::magnet);
}

void PlayerMovement::CheckFlyer() {
    if (flyer) flyer->setActive(BadLogic::flyer);
}

// Counts a flip when the angle enters the last two degrees before a full turn, then waits until it
// has been between 50 and 300. Angles of 180, 359, 359.5, 180 and 359 add two flips: 359.5 is
// ignored because the latch is still set. Without the latch, every frame near upright would add
// one. Negative angles are wrapped first, so -1 becomes 359.
void PlayerMovement::countFlip(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a > 358.0f) {
        if (!addFlipTime) angleMove += 1;
        addFlipTime = true;
    } else if (a > 50.0f && a < 300.0f) {
        addFlipTime = false;
    }
}

void PlayerMovement::update() {
    const float dt = engine::Time::deltaTime();
    if (checking) restDetection(dt);
    // Happens once per launch, as setOnSidedown stays set until the next push. A fast rider gets a
    // much lower inertia and its jump angles; one on a vehicle keeps the 0.34 from its start.
    if (!withVehicles && jump && !setOnSidedown && rg2d && rg2d->velocity().length() > kLooseFlightSpeed) {
        setOnSidedown = true;
        setInertia(0.05f);
        setAllRgToJump();
    }
    countFlip(transform().rotation());
    if (isAir) timerAir += dt;
}

// Any frame at kRestSpeed or more refills the timer, hides the countdown and turns the camera back
// on, so only unbroken rest ends the run. A rider without a root body counts as resting.
void PlayerMovement::restDetection(float dt) {
    const float speed = rg2d ? rg2d->velocity().length() : 0.0f;
    PlayerControlManager* control = PlayerControlManager::Instance;
    GUIManager* gui = GUIManager::Instance;
    if (speed >= kRestSpeed) {
        timer = kRestTime;
        dame = true;
        if (!intro) {
            if (gui) gui->disable_txtCountdown();
            if (control) control->StatusCam(true);
        }
        return;
    }
    timer -= dt;
    if (timer < kCountdownFrom) {
        if (!intro) {
            // Rounding timer + 1 shows 3 from 2.5 down to 1.5, then 2 down to 0.5, then 1: at 1.4
            // it rounds 2.4 to 2.
            if (gui) gui->_Countdown(std::to_string(static_cast<int>(std::nearbyint(timer + 1))));
            if (control) control->StatusCam(false);
        }
        dame = false;
    }
    if (timer < kEndAt) {
        if (!intro) endRun();
        dame = false;
        // Stops the checks, so endRun isn't called again on the next frame.
        checking = false;
    }
}

void PlayerMovement::endRun() {
    ScoreManager* score = ScoreManager::Instance;
    GUIManager* gui = GUIManager::Instance;
    // A run without points skips the end screen and goes straight to a reset.
    if (!score || score->curScore <= 0) {
        if (gui) gui->_reset();
        return;
    }
    // Stays 0 for a rider without a vehicle.
    float broken = 0;
    if (withVehicles && PlayerControlManager::Instance && PlayerControlManager::Instance->vehiclesMovement)
        broken = PlayerControlManager::Instance->vehiclesMovement->CountBreakVehicles();
    score->SetScoreALL(timerAir, static_cast<float>(countTimeBone), angleMove, broken);
    BadLogic::playing = false;
    if (gui) {
        gui->OnEndGame();
        gui->disable_txtCountdown();
    }
}

void PlayerMovement::fixedUpdate() {
    if (!BadLogic::flyer || !headd) return;
    engine::Vec2 stick = engine::Input::virtualStick(engine::StickSide::Left).value;
    // A finger on the play screen's flyer stick steers as well as the keys and pads do.
    if (GUIManager* gui = GUIManager::Instance; gui && gui->Joystick)
        if (auto* pad = gui->Joystick->getComponent<LeftJoystick>(); pad && pad->IsTouching) stick = pad->GetInputDirection().xy();
    // The stick is ignored only when both axes are below 0.25: (0.2, 0.2) does nothing, while
    // (0.3, 0) steers.
    if (std::abs(stick.x) < 0.25f && std::abs(stick.y) < 0.25f) return;
    // Steering strength builds up over about ten physics steps, from 1.5 on the first to 15 at
    // full stick. Nothing here lowers it again, so letting go of the stick doesn't restart the
    // build-up.
    if (smoothness < 1) smoothness += 0.1f;
    headd->setVelocity(stick * (smoothness * 15.0f));
}

// Leaving one platform while still touching another sets isAir only until the next stay contact
// clears it.
void PlayerMovement::onTriggerExit2D(engine::Collider2D& other) {
    if (other.compareTag("PLATFORM")) isAir = true;
}

void PlayerMovement::onTriggerStay2D(engine::Collider2D& other) {
    auto* first = getComponent<engine::CircleCollider2D>();
    // When the root's first circle collider serves an effector, stay contacts are ignored
    // altogether, both for the air state and for "CheckEnd".
    if (first && first->usedByEffector()) return;
    if (other.compareTag("PLATFORM")) {
        isAir = false;
    } else if (other.compareTag("CheckEnd") && !changeLimit) {
        // Stay contacts repeat for as long as the touch lasts; the flag makes the angles reset
        // just once until setAllRgToJump or a new start clears it.
        changeLimit = true;
        setAllToNormal();
    }
}

void PlayerMovement::inspect(engine::Inspector& in) {
    in.field("power", power);
    in.field("ratio", ratio);
    in.field("checking", checking);
    in.field("changeLimit", changeLimit);
    in.field("setOnSidedown", setOnSidedown);
    in.field("jump", jump);
    in.field("withVehicles", withVehicles);
    in.field("contactRg", contactRg);
    in.field("localEject", localEject);
    in.field("powerLocalEject", powerLocalEject);
    in.field("powerEject", powerEject);
    in.field("dame", dame);
    in.field("intro", intro);
    in.field("angleMove", angleMove);
    in.field("smoothness", smoothness);
    in.field("addFlipTime", addFlipTime);
    in.field("timerAir", timerAir);
    in.field("isAir", isAir);
    in.field("timer", timer);
    in.field("isShowBoneall", isShowBoneall);
    in.field("countTimeBone", countTimeBone);
    if (rg2d) in.readOnly("speed", rg2d->velocity().length());
}

}  // namespace game
