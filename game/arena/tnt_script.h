#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A TNT crate: an impact faster than breakForce, or a stunt rider's limb (layer 22), sets it off:
// its effect goes off where the crate was and the crate is gone ("BOM" crates for good, others
// switched off). The effect is detached at start so that it stays when the crate goes.
class TNTScript : public engine::Component {
    ENGINE_COMPONENT("TNTScript")
public:
    engine::Ref<engine::GameObject> effect;
    float breakForce = 9;

    static constexpr int kRiderLayer = 22;

    static void addToArenas();

    void start() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    void PlayEffect();
};

}  // namespace game
