/*
 * Sets the game speed every frame from two flags, slow and locked, and steps physics in
 * proportion. startSlow sets locked and starts two coroutines: Shake moves the camera, and delay
 * waits in real time before setting slow and enabling the panel's animator. Both flags stay set
 * once raised, so the sequence runs once per start.
 */
#include "game/stunt/intro/slow_motion_intro.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "game/economy/bad_logic.h"
#include "game/economy/panel_animator.h"

namespace game {

namespace {
// One physics step per fiftieth of a game second at the current speed, as the stunt mode steps.
constexpr float kStepAtSpeedOne = 0.02f;
}  // namespace

void SlowMotionIntro::start() {
    slow = false;
    Instance = this;
}

void SlowMotionIntro::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlowMotionIntro::update() {
    // slow is tested first because locked is still true when slow is set.
    if (!BadLogic::pause) engine::Time::setTimeScale(slow ? kSlowSpeed : locked ? kLockedSpeed : kIntroSpeed);
    // At double speed a step is 0.04 game seconds, at 0.001 it is 0.00002: either way about 50
    // steps per real second.
    engine::Time::setFixedDeltaTime(kStepAtSpeedOne * engine::Time::timeScale());
}

void SlowMotionIntro::startSlow() {
    if (locked) return;
    locked = true;
    startCoroutine(Shake());
    startCoroutine(delay());
    if (PanelAnimator* panel = anim.get()) popUp(*panel);
}

engine::Coroutine SlowMotionIntro::delay() {
    co_await engine::WaitForSecondsRealtime{duration};
    if (slow) co_return;
    slow = true;
    if (PanelAnimator* panel = anim.get())
        if (engine::Animator* a = panel->anim.get()) a->setEnabled(true);
}

float SlowMotionIntro::shakeDamping(float elapsed, float length) {
    // With a length of 2, an elapsed 1.5 gives t = 0 and full strength, and 1.75 gives t = 0.5 and
    // half. A length of zero or less gives no shake.
    const float t = length > 0 ? elapsed / length * 4 - 3 : 1;
    return t < 0 ? 1 : 1 - std::min(t, 1.0f);
}

engine::Coroutine SlowMotionIntro::Shake() {
    engine::GameObject* cam = scene().find("Main Camera");
    if (!cam) co_return;
    // Tested again after each wait, since the camera can be destroyed while the coroutine is
    // suspended.
    const engine::Ref<engine::GameObject> camera(cam);
    const engine::Vec3 p0 = cam->transform().position();
    shakeElapsed = 0;
    shaking = true;
    while (shakeElapsed < duration) {
        // Scaled time: at speed 0.001 one real second adds only 0.001 here.
        shakeElapsed += engine::Time::deltaTime();
        const float damping = shakeDamping(shakeElapsed, duration);
        const float u = engine::Random::range(0.0f, 1.0f), v = engine::Random::range(0.0f, 1.0f);
        // Around the world origin, not around p0: the intro's camera looks at the origin.
        if (camera)
            camera->transform().setPosition(engine::Vec3{(2 * u - 1) * magnitude * damping, (2 * v - 1) * magnitude * damping, p0.z});
        co_await engine::WaitForFrame{};
    }
    if (camera) camera->transform().setPosition(p0);
    shaking = false;
}

void SlowMotionIntro::inspect(engine::Inspector& in) {
    in.field("slow", slow);
    in.field("duration", duration);
    in.field("magnitude", magnitude);
    in.field("locked", locked);
    in.readOnly("shakeElapsed", shakeElapsed);
    in.readOnly("shaking", shaking);
}

}  // namespace game
