#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A bounce pad that flashes green on every contact and fades back over a few steps.
class blockrepul : public engine::Component {
    ENGINE_COMPONENT("blockrepul")
public:
    engine::Ref<engine::SpriteRenderer> Bloc;
    float colorIntensity = 0;

    static void addToArenas();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
