#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// A block that wears down under weapon blows: each weapon contact takes 0.06 of its health and
// darkens it; the 17th breaks it. Switched off and on again it is whole.
class BlockDes : public engine::Component {
    ENGINE_COMPONENT("BlockDes")
public:
    float Hp = 1;
    engine::Ref<engine::SpriteRenderer> AppBlock;
    engine::Ref<engine::AudioSource> source;
    std::string CoupArme1 = "hit";
    std::string CoupArme2 = "swordHit";
    std::string CoupArme3 = "hammerHit";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    bool Block = true;

    static constexpr float kWearPerHit = 0.06f;

    static void addToArenas();
    // A loose crate of this kind (also what the block spawner drops), `size` wide and high.
    static engine::GameObject& buildCrate(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 size, float mass);

    void start() override;
    void onDisable() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
