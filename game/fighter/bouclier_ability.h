#pragma once
#include "engine/core/component.h"

namespace game {

// The shield bubble: grows from its start scale towards `sizeMax` each step; once nearly grown, a
// weapon hit stops the growth and shrinks it by one unit.
class BouclierAbility : public engine::Component {
    ENGINE_COMPONENT("BouclierAbility")
public:
    float sizeBase = 0;
    float sizeMax = 6;
    float size = 0;
    float growFactor = 0.3f;
    float baseSize = 1;
    bool attackedShield = false;
    bool reachMaxSize = false;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    void applyScale();
    void hitBy(const engine::GameObject& other);
};

}  // namespace game
