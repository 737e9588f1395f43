#pragma once
#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A full-screen sprite that fades in while `Transition` is set and out otherwise. Unless `OneTime`,
// the fade-in turns back just before it is full, so the screen only flashes.
class transitionInScene : public engine::Component {
    ENGINE_COMPONENT("transitionInScene")
public:
    float Transparent = 0;
    float SpeedTrans = 0.05f;
    bool Transition = false;
    bool OneTime = false;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;  // kept between steps
};

}  // namespace game
