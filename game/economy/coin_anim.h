#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

// A collectible coin of a stunt course: touched by the rider (physics layer 22) it pays, rings,
// flies to the screen's coin counter and disappears. Every touch pays, also during the flight.
class CoinAnim : public engine::Component {
    ENGINE_COMPONENT("CoinAnim")
public:
    static constexpr int kRiderLayer = 22;

    int NumberCoinGet = 1;
    float time = 0.6f;
    engine::Ease ease = engine::Ease::InQuad;
    engine::Vec3 end{};
    engine::Ref<engine::AudioSource> audioSource;
    const engine::AudioClip* coin = nullptr;
    engine::Ref<engine::Rigidbody2D> rigid2D;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;

private:
    engine::Coroutine hideAfterFlight();
};

}  // namespace game
