#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class ParticleSystem;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DataNode;

// An explosion object: each time it is switched on it flashes, throws sparks and smoke, sounds,
// and for a few steps pushes fighters and loose bodies away from its centre through a point
// effector. It stays on afterwards (harmless) unless the object's lifetime switches it off, which
// is how pooled blasts go back to their pool. Hazards and weapons place it and switch it on.
class ExplosionBlast : public engine::Component {
    ENGINE_COMPONENT("ExplosionBlast")
public:
    std::string sound = "explosion";  // clip played when it goes off; empty: silent
    int pushSteps = 6;                // steps the push lasts after each activation
    int flashSteps = 16;              // steps the flash takes to fade
    float radius = 3.2f;              // reach of the push and size of the flash
    int time = 0;                     // steps since the last activation
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::CircleCollider2D> push;
    engine::Ref<engine::SpriteRenderer> flash;
    engine::Ref<engine::ParticleSystem> sparks;

    struct Settings {
        float radius = 3.2f;
        float force = 320;
        int pushSteps = 6;
        int flashSteps = 16;
        int lifeSteps = 0;  // > 0: the object switches itself off after this many steps
        std::string sound = "explosion";
    };
    // tuning/hazards.json's "explosion", overridden by the member "blast" of `params` when given.
    static Settings settings(const DataNode* params);
    // Builds the blast object, inactive, under `parent` (a BombEffector switches its look on).
    static engine::GameObject& build(engine::Scene& scene, engine::GameObject* parent, const Settings& settings,
                                     const char* name = "Explosion");
    // Every layer a blast pushes: fighters, their weapons and leap parts, intangible parts, loose bodies.
    static std::uint32_t pushedLayers();

    void onEnable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
