#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

// The daily panel's show and hide animation. A show that has not reached its end after 1.2 s of
// real time hides the panel and lifts the menu's pause, so a panel that failed to appear never
// leaves the menu frozen.
class DailyAnim : public engine::Component {
    ENGINE_COMPONENT("DailyAnim")
public:
    static constexpr float kGuardSeconds = 1.2f;

    engine::Ref<engine::Animator> anim;
    bool ishow = false;

    void showDaily();
    void hideDaily();
    void disableAnim();  // end of the show animation
    void HideGO();       // end of the hide animation

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;

private:
    engine::Coroutine guard();
};

}  // namespace game
