#pragma once
#include "engine/core/component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A full-screen black sprite that darkens the screen while `Transition` is set (from the moment the
// object is enabled again) and otherwise clears, `SpeedTrans` of alpha per physics step.
class TransisionScene : public engine::Component {
    ENGINE_COMPONENT("TransisionScene")
public:
    float Transparent = 1;
    float SpeedTrans = 0.05f;
    bool Transition = false;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;  // kept between steps
};

}  // namespace game
