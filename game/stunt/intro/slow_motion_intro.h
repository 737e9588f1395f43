#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace game {

class PanelAnimator;

// The intro scene's game speed: double speed until the trigger, then a near stop (0.001) while
// the camera shakes and the panel comes in, and 0.002 once `duration` real seconds have passed.
// The time scale is left alone while a menu has paused the game; the physics step always
// follows the speed.
class SlowMotionIntro : public engine::Component {
    ENGINE_COMPONENT("SlowMotionIntro")
public:
    static inline SlowMotionIntro* Instance = nullptr;
    static constexpr float kIntroSpeed = 2, kLockedSpeed = 0.001f, kSlowSpeed = 0.002f;

    bool slow = false;
    float duration = 2;
    float magnitude = 0.4f;
    engine::Ref<PanelAnimator> anim;
    bool locked = false;
    float shakeElapsed = 0;  // scaled seconds the shake has run
    bool shaking = false;

    void startSlow();
    // The shake's damping at `elapsed` of `duration`: full for three quarters, then down to nothing.
    static float shakeDamping(float elapsed, float duration);
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Coroutine Shake();
    engine::Coroutine delay();
};

}  // namespace game
