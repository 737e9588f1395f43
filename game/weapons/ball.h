#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A bullet that ends a few steps after its first contact, in a small explosion: 3 steps after a
// plain contact, 2 after a weapon, at once when `InstantDestroy`; violet bullets end without one.
class ball : public engine::Component {
    ENGINE_COMPONENT("ball")
public:
    engine::Ref<engine::GameObject> shootExplosion;
    int TimeDestroy = 0;
    bool IsViolet = false;
    bool InstantDestroy = false;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

    static void addToWeapons();
};

}  // namespace game
