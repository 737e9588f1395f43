#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class Collider2D;
}

namespace game {

// A bomb launcher: the first rider limb in its zone during a run sets off NumberBullet + 1
// bombs, 0.6 s apart, each thrown at the rider with an impulse of `force`. Key G throws one.
class BomGun : public engine::Component {
    ENGINE_COMPONENT("BomGun")
public:
    int NumberBullet = 2;
    int n = 0;
    engine::Ref<engine::GameObject> player;
    engine::Prefab bom;
    float force = 30;
    bool fire = false;
    float interval = 0.6f;
    int fired = 0;  // bombs thrown since the last re-arm

    engine::GameObject* shoot();
    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
