#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Set ink. While enabled each step its sides move a quarter of the way towards each other, so a
// bar of ink turns into a square crate, and a crate larger than 5 shrinks to 5. A steel bar keeps
// it disabled and stays a bar.
class solidEncre : public engine::Component {
    ENGINE_COMPONENT("solidEncre")
public:
    float xDim = 1;
    float yDim = 1;
    float DimChanger = 0.5f;
    engine::Ref<engine::SpriteRenderer> Box;
    engine::Ref<engine::SpriteRenderer> barAcier;

    static constexpr float kLargest = 5;

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
