/*
 * Turns stick or computer steering into an aim, and a push followed by a release into a single
 * ability trigger. A weapon's step reads the aim first, which sets direction and aimLength, then
 * tests the gesture on them, then takes the flick. Cooldown and timeFirsAtt count fixed steps and
 * gate that path. The look-ups in start() must have run before, since the aim depends on the
 * sticks and steering they find.
 */
#include "game/weapons/weapon_base.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/fighter/player_direction.h"

namespace game {

engine::Vec2 WeaponBase::unitOrZero(engine::Vec2 v) {
    // The threshold avoids dividing by a near-zero length, which would turn noise into a
    // full-strength aim.
    const float l = v.length();
    return l > 1e-5f ? v / l : engine::Vec2{};
}

void WeaponBase::findSound(engine::Scene& scene, engine::Ref<engine::AudioSource>& source,
                           engine::Ref<Skirmish::GameManager>& gManag, engine::Ref<engine::GameObject>& manager) {
    if (!source) source = effectsSource(scene);
    manager = scene.find("GameManager");
    gManag = manager ? manager->getComponent<Skirmish::GameManager>() : nullptr;
}

void WeaponBase::start() {
    findSound(scene(), source, gManag, Manager);
    SkinChoose = gManag;
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    if (PlayerOneOrTwo) {
        if (engine::GameObject* hand = scene().find("bout2")) DirPlayer = hand->getComponent<PlayerDirection>();
    } else if (engine::GameObject* hand = scene().find("bout")) {
        firstSteering_ = hand->getComponent<PlayerDirection>();
    }
    // The scene's sticks when the builder gave none.
    if (!leftJoystick) leftJoystick = scene().findObjectOfType<LeftJoystick>(true);
    if (!rightJoystick) rightJoystick = scene().findObjectOfType<RightJoystick>(true);
    // Last, so that a weapon's own start-up can rely on the references found above.
    weaponStart();
}

engine::Vec2 WeaponBase::rawAim() {
    Joystick* stick = nullptr;
    if (!PlayerOneOrTwo) {
        // Scaled so that a unit steering vector has length 0.25, just past the 0.2 that arms a
        // flick. JoystickOnZero is left untouched on this path.
        if (firstSteering_ && firstSteering_->AI) return firstSteering_->direction * 0.25f;
        const Skirmish::GameManager* gm = gManag.get();
        // The first fighter uses the right stick only in a one-player game whose user is not
        // left-handed by setting; otherwise the left one.
        const bool right = gm && gm->OnePlayer && !gm->LeftUser;
        stick = right ? static_cast<Joystick*>(rightJoystick.get()) : static_cast<Joystick*>(leftJoystick.get());
    } else {
        if (DirPlayer && DirPlayer->AI) return DirPlayer->direction * 0.25f;
        stick = rightJoystick.get();
    }
    if (!stick) return {};
    JoystickOnZero = stick->IsTouching;
    return stick->inputVector.xy();
}

bool WeaponBase::readAim(engine::Vec2& memory, bool freezeWhileCooling) {
    const engine::Vec2 raw = rawAim();
    aimLength = raw.length();
    direction = unitOrZero(raw);
    // A zero aim returns true even while the memory is frozen, and leaves the memory as it was, so
    // the ability still knows the last direction after the finger lifts.
    if (direction == engine::Vec2{}) return true;
    // direction is already updated here, so steering goes on while the memory holds: at Cooldown
    // 150 the memory is still frozen, at 149 it follows again.
    if (freezeWhileCooling && Cooldown >= kFrozenAimCooldown) return false;
    memory = direction;
    return true;
}

void WeaponBase::testGesture() {
    // Arming starts at step 101. It needs a non-zero aim and completion a zero one, so a flick
    // takes at least two steps.
    if (direction != engine::Vec2{} && aimLength > kArmLength && timeFirsAtt > kFirstAttackSteps) PowerhitReady = true;
    // A finger resting on the centre also gives a zero aim; the touching flag keeps the flick
    // armed until it really lifts.
    if (direction == engine::Vec2{} && PowerhitReady && !JoystickOnZero) {
        PowerhitReady = false;
        directionChosen = true;
    }
}

bool WeaponBase::takeFlick() {
    if (!directionChosen) return false;
    directionChosen = false;
    return true;
}

void WeaponBase::steer(engine::Rigidbody2D* body, engine::Vec2 aim, float strength) {
    if (!body || aim == engine::Vec2{}) return;
    body->addForce(aim * (strength * engine::Time::deltaTime()));
}

void WeaponBase::play(const std::string& clip, float volume) { playClip(source.get(), clip, volume); }

void WeaponBase::paint(engine::SpriteRenderer* indicator, engine::Color c) {
    if (indicator && indicator->color != c) indicator->color = c;
}

bool WeaponBase::readyStep(engine::SpriteRenderer* indicator, bool freezeWhileCooling) {
    timeFirsAtt += 1;
    Cooldown -= 1;
    // The aim is read before the cooldown is tested, so direction stays current while cooling.
    // Since Cooldown has just dropped, a value of 1 is ready in this same step.
    if (!readAim(Power, freezeWhileCooling) || Cooldown > 0) return false;
    showReady(indicator);
    testGesture();
    return true;
}

void WeaponBase::gestureWhenReady(engine::SpriteRenderer* indicator, engine::Color ready, engine::Color cooling) {
    // Neither counts nor reads the aim: the caller does both first. A flick made while cooling is
    // not tested, but one armed earlier stays armed.
    if (Cooldown > 0) {
        paint(indicator, cooling);
        return;
    }
    paint(indicator, ready);
    testGesture();
}

void WeaponBase::inspectAim(engine::Inspector& in, const char* aimName, const char* memoryName) {
    in.field("rb", rb);
    in.field(aimName, direction);
    in.field(memoryName, Power);
    in.field("maniment", maniment);
    in.field("timeFirsAtt", timeFirsAtt);
    in.field("PowerhitReady", PowerhitReady);
    in.field("directionChosen", directionChosen);
    in.field("JoystickOnZero", JoystickOnZero);
    in.field("Cooldown", Cooldown);
    in.field("isBlue", isBlue);
}

void WeaponBase::inspectCommon(engine::Inspector& in) {
    in.field("PlayerOneOrTwo", PlayerOneOrTwo);
    in.field("SkinChoose", SkinChoose);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
    in.field("leftJoystick", leftJoystick);
    in.field("rightJoystick", rightJoystick);
    in.field("DirPlayer", DirPlayer);
}

}  // namespace game
