/*
 * Turns an accepted impact on a limb into an overlay alpha and score points, then shows the result
 * on a timer. onCollisionEnter2D takes the force from the hinge, or a fixed one for hazards, lets
 * blowFor rate it and, with blood on, starts a flash that update() steps from Full through Half to
 * None. blockdame is set by the accepted hit and cleared when the flash ends, so a limb takes no
 * second hit during its flash. showBoneAll uses the same timer for a longer display, which
 * HideBone ends.
 */
#include "game/stunt/collision_control.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/saved_keys.h"
#include "game/economy/sound_script.h"
#include "game/stunt/check_blood.h"
#include "game/stunt/hazards/dust_manager.h"
#include "game/stunt/file_setup.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/score_manager.h"
#include "game/stunt/slow_motion_manager.h"

namespace game {

namespace {

constexpr float kFlashStep = 0.1f;     // game seconds per flash stage
constexpr float kAllBonesTime = 1.0f;  // game seconds of the all-bones display

// Characters whose sprites carry their own colours: their limbs are not tinted.
bool ownColours(const std::string& id) {
    static constexpr const char* kIds[] = {"MonkMan", "SpeedMan", "ShieldMan", "Cell",    "GreenMan", "RedMan",
                                           "GreyMan", "Skeleton", "SteelMan",  "Tomato", "WoodMan",  "Zombie"};
    return std::any_of(std::begin(kIds), std::end(kIds), [&](const char* k) { return id == k; });
}

}  // namespace

// Below maxForce the alpha grows in proportion and a force above 200 scores a tenth of itself;
// from maxForce on the alpha is full and the score is a fifth. With maxForce 1500, a force of 600
// gives alpha 102 and 60 points, and 1500 gives 255 and 300. A maxForce of 0 takes the second
// path, so nothing is divided by it.
CollisionControl::Blow CollisionControl::blowFor(float force, float maxForce, bool intro) {
    if (force < maxForce) {
        const int alpha = static_cast<int>(force / maxForce * 255.0f);
        const int points = force > 200 && !intro ? static_cast<int>(force * 0.1f) : 0;
        return {alpha, points};
    }
    return {255, intro ? 0 : static_cast<int>(force * 0.2f)};
}

void CollisionControl::awake() {
    hingeJoint2D = getComponent<engine::HingeJoint2D>();
    if (!movement) movement = gameObject().getComponentInParent<PlayerMovement>();
    if (movement) withVehicles = movement->withVehicles;
    // The torso bends further forward than its segments alone would let it.
    if (name() == "spine") angleNormal[1] += 15;
    else if (name() == "spine (1)") angleNormal[1] += 20;
    else if (name() == "spine (2)") angleNormal[1] += 30;
    // The limits go to the hinge only now, after the torso's maximum has been widened: with the
    // defaults, "spine" gets -30 to 45.
    if (withVehicles) {
        // Riding holds the joint within 10 degrees of the angle it has at creation: an angle of 25
        // allows 15 to 35.
        const float a = hingeJoint2D ? hingeJoint2D->jointAngle() : 0.0f;
        angleIdleWithVehicle = {a - 10, a + 10};
        SetLimitStartWithVehicles();
    } else {
        _setAngleNormal();
    }
}

void CollisionControl::start() {
    // A scene without a GUIManager counts as the intro, where limbs score nothing and play no
    // sounds. The manager must be in place before this runs.
    intro = GUIManager::Instance == nullptr;
    if (!SETUP) SETUP = FileSetup::Instance;
    colorBase = SETUP ? SETUP->colorNormal[HidenBody ? 1 : 0] : engine::Color::white();
    if (intro || ownColours(readString(keys::currentChar))) colorBase = engine::Color::white();
    if (sprMain) sprMain->color = colorBase;
    if (sprStatus) {
        // The overlay keeps the sprite's own hue and only its alpha changes later. Starting at 0,
        // it can stay enabled and still be invisible.
        colorStatus = sprStatus->color;
        colorStatus.a = 0;
        sprStatus->color = colorStatus;
        sprStatus->setEnabled(true);
    }
    if (sprHit) sprHit->gameObject().setActive(false);
    // The head also tints the child named "spine", so that the neck matches it.
    if (name() == "head")
        if (engine::GameObject* neck = gameObject().findChild("spine"))
            if (auto* sr = neck->getComponent<engine::SpriteRenderer>()) sr->color = colorBase;
}

void CollisionControl::applyLimits(const Limits& l) {
    if (!hingeJoint2D) return;
    hingeJoint2D->setUseLimits(true);
    hingeJoint2D->setLimits({l[0], l[1]});
}

void CollisionControl::_setAngleNormal() { applyLimits(angleNormal); }
void CollisionControl::_setAngleOnJump() { applyLimits(angleOnJump); }
void CollisionControl::SetLimitStartWithVehicles() { applyLimits(angleIdleWithVehicle); }

void CollisionControl::showOverlay(int alpha) {
    colorStatus.a = static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f;
    if (sprStatus) sprStatus->color = colorStatus;
}

void CollisionControl::update() {
    totalTemp = hingeJoint2D ? hingeJoint2D->reactionForce().length() : 0.0f;
    if (flash_ == Flash::None) return;
    flashLeft_ -= engine::Time::deltaTime();
    if (flashLeft_ > 0) return;
    switch (flash_) {
    case Flash::Full:
        // Halves the alpha in whole steps. Adding 0.5 rounds the stored fraction back to its
        // integer: 102 is stored as 0.4, returns as 102 and is shown as 51.
        showOverlay(static_cast<int>(colorStatus.a * 255.0f + 0.5f) / 2);
        flash_ = Flash::Half;
        flashLeft_ = kFlashStep;
        break;
    case Flash::Half:
        showOverlay(0);
        if (showbone) {
            if (sprHit) sprHit->gameObject().setActive(false);
            showbone = false;
        }
        // The limb can be hurt again from here, about 0.2 game seconds after the hit.
        blockdame = false;
        flash_ = Flash::None;
        break;
    case Flash::AllBones:
        HideBone();
        break;
    case Flash::None:
        break;
    }
}

void CollisionControl::onCollisionEnter2D(const engine::Collision2D& c) {
    const engine::GameObject& other = c.collider->gameObject();
    const int layer = other.layer();
    const bool hazard = isBlowHazardLayer(layer);
    // Placed before the checks below, so a hazard changes the rider's velocity even while damage
    // is off or this limb is blocked.
    if (hazard && movement && movement->rg2d) movement->rg2d->setVelocity({1, 1});
    if (!movement || !movement->dame) return;
    static const int playerLayer = engine::Physics2D::NameToLayer("Player");
    if (layer == playerLayer || blockdame) return;

    blockdame = true;
    // A hazard's force does not depend on the hinge. At the default maxForce it gives alpha 102,
    // which stays below the thresholds for dust, sound and bone further down.
    totalTemp = hazard ? 600.0f : (hingeJoint2D ? hingeJoint2D->reactionForce().length() : 0.0f);
    const Blow blow = blowFor(totalTemp, maxForce, intro);
    if (blow.points > 0 && ScoreManager::Instance) ScoreManager::Instance->SetScore(blow.points);
    // beginFlash reads the alpha back from colorStatus, so it has to be stored before _switchColor
    // is called.
    colorStatus.a = static_cast<float>(blow.alpha) / 255.0f;
    if (totalTemp > 1000000.0f) movement->showBoneALL();

    const bool blood = CheckBlood::on();
    // The bone shows from alpha 220, which at maxForce 1500 takes a force of about 1294.
    if (blood) showbone = blow.alpha > 219;
    const bool ground = other.compareTag("PLATFORM") || hazard || layer == 30;
    DustManager* fx = DustManager::Instance;
    const engine::Vec3 limb = transform().position();
    // A collision that reports no contact points places its effects at the limb itself.
    const engine::Vec3 at = c.contactCount > 0 ? engine::Vec3{c.points[0].point, 0} : limb;
    if (fx && blood && blow.alpha >= 180) fx->playBlood(intro ? limb : at);
    if (fx && blow.alpha >= 120 && ground) {
        if (!intro) fx->play(at);
        else if (blood) fx->playBlood(limb);
    }
    if (blow.alpha >= 120 && ground && !intro && SoundScript::Instance) {
        SoundScript::Instance->PlayClipHitBody();
        if (!showbone) SoundScript::Instance->PlayClipHurtBody0();
    }
    if (blood) _switchColor();
}

void CollisionControl::onCollisionStay2D(const engine::Collision2D& c) {
    static const int vehiclesLayer = engine::Physics2D::NameToLayer("VEHICLES");
    // This runs for as long as the contact lasts, so OutVehicle can be called many times for one
    // touch.
    if (intro || c.collider->gameObject().layer() != vehiclesLayer) return;
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->OutVehicle();
}

void CollisionControl::_switchColor() {
    // A flash started now would take over the timer, HideBone would not be reached and
    // isShowbomeAll would stay set.
    if (isShowbomeAll) return;
    beginFlash();
}

void CollisionControl::beginFlash() {
    if (showbone) {
        // A broken limb returns to its normal limits whichever set was active, so a riding limb
        // leaves its narrow range.
        _setAngleNormal();
        if (movement) movement->countTimeBone += 1;
        if (!intro) {
            if (SlowMotionManager::Instance) SlowMotionManager::Instance->_SlowOnHit();
            if (SoundScript::Instance) {
                SoundScript::Instance->PlayClipBoneBreak();
                SoundScript::Instance->PlayClipHurtBody();
            }
        }
    }
    showOverlay(static_cast<int>(colorStatus.a * 255.0f + 0.5f));
    if (showbone && sprHit) sprHit->gameObject().setActive(true);
    flash_ = Flash::Full;
    flashLeft_ = kFlashStep;
}

void CollisionControl::showBoneAll() {
    isShowbomeAll = true;
    // Keeps impacts out for the whole display; HideBone lifts the block.
    blockdame = true;
    if (sprHit) sprHit->gameObject().setActive(true);
    showOverlay(255);
    flash_ = Flash::AllBones;
    flashLeft_ = kAllBonesTime;
}

void CollisionControl::HideBone() {
    blockdame = false;
    if (sprHit) sprHit->gameObject().setActive(false);
    showOverlay(0);
    isShowbomeAll = false;
    // The rider's own flag is cleared along with the limb's, by whichever limb finishes first.
    if (movement) movement->isShowBoneall = false;
    flash_ = Flash::None;
}

void CollisionControl::inspect(engine::Inspector& in) {
    in.field("HidenBody", HidenBody);
    in.field("maxForce", maxForce);
    in.field("colorStatus", colorStatus);
    in.field("angleNormalMin", angleNormal[0]);
    in.field("angleNormalMax", angleNormal[1]);
    in.field("angleOnJumpMin", angleOnJump[0]);
    in.field("angleOnJumpMax", angleOnJump[1]);
    in.field("withVehicles", withVehicles);
    in.field("intro", intro);
    in.field("colorBase", colorBase);
    in.field("totalTemp", totalTemp);
    in.field("showbone", showbone);
    in.field("blockdame", blockdame);
    in.field("isShowbomeAll", isShowbomeAll);
}

}  // namespace game
