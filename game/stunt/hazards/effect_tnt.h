#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

// A TNT blast: sparks, a bang, and a circle that grows 0.1 units a physics step up to maxRadius
// (whatever effector the level puts on it acts inside the circle), then goes quiet. Five real
// seconds later the object is gone: destroyed when tagged "BOM", else switched off for reuse.
class EffectTNT : public engine::Component {
    ENGINE_COMPONENT("EffectTNT")
public:
    engine::Ref<engine::ParticleSystem> parS;
    engine::Ref<engine::AudioSource> ads;
    engine::Ref<engine::CircleCollider2D> circleCollider2D;
    bool playing = false;
    float maxRadius = 3;
    bool playOnEnable = false;  // blasts that something else switches on (a bomb's)
    static constexpr float kGrowth = 0.1f;
    static constexpr float kLifetime = 5;

    void Play();
    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    engine::Coroutine expire();
};

}  // namespace game
