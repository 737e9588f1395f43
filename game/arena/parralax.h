#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

// A parallax layer: every step it moves against the camera's motion by Speed × step length of
// it, and it may take the backdrop gradient's start colour.
class Parralax : public engine::Component {
    ENGINE_COMPONENT("Parralax")
public:
    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::LineRenderer> Background;
    engine::Vec2 ActualCamPos{};
    engine::Vec2 PastCamPos{};
    float Speed = 0;
    bool AdaptColor = false;

    static void addToArenas();

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

    void Colorisation();
};

}  // namespace game
