#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// A full-screen fade driven by its animation controller's "show" and "hide" triggers.
class FadeScript : public engine::Component {
    ENGINE_COMPONENT("FadeScript")
public:
    engine::Ref<engine::Animator> anim;

    void showFade();
    void hideFade();
    void DisableAnim();

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;

private:
    void fire(const char* trigger);
};

// Makes `veil` (an object whose colour is the fade's, e.g. a full-screen image) a fade: "show"
// takes it from clear to opaque over `seconds` of real time, "hide" back to clear and then off.
FadeScript& addFadeAnimation(engine::GameObject& veil, float seconds);

}  // namespace game
