#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class Collider2D;
}

namespace game {

// A rocket launcher: the first rider limb that enters its zone during a run sets off a volley of
// NumberBullet + 1 homing rockets, 0.8 s apart, at that rider. Fires once per run; switching it
// off and on again re-arms it.
class RocketGun : public engine::Component {
    ENGINE_COMPONENT("RocketGun")
public:
    engine::Prefab Rocket;
    int NumberBullet = 2;
    int n = 0;
    engine::Ref<engine::GameObject> player;
    bool fire = false;
    engine::Ref<engine::GameObject> SpriteGun;
    float interval = 0.8f;
    int fired = 0;  // rockets launched since the last re-arm

    // One rocket from the launcher's mouth, aimed at `player`.
    engine::GameObject* launch();
    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
