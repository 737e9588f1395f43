#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace game {

// Keeps a world object at a fixed place of the main camera's view, sized with the view: one unit
// of `size` is a tenth of the view height. The duel camera zooms and pans, the HUD stays put.
class ScreenPinned : public engine::Component {
    ENGINE_COMPONENT("ScreenPinned")
public:
    engine::Vec2 viewport{0.5f, 0.5f};
    engine::Vec2 size{1, 1};
    float depth = 0;  // world z, in front of the arena

    // A new root object pinned at `viewport` with `size`.
    static engine::GameObject& create(engine::Scene& scene, const char* name, engine::Vec2 viewport, engine::Vec2 size);

    void start() override { pin(); }
    void fixedUpdate() override { pin(); }
    void lateUpdate() override { pin(); }
    void inspect(engine::Inspector& in) override;

private:
    void pin();
};

}  // namespace game
