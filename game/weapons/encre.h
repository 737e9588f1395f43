#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class DistanceJoint2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PlayerDirection;

// The brush's ink blob, joined to the brush tip by a line of ink. Striking a fighter or a weapon
// tethers it to the brush (and the brush's stick drags it); striking scenery sets the line into a
// black steel bar; touching nothing for 29 steps sets it into a crate.
class Encre : public engine::Component {
    ENGINE_COMPONENT("Encre")
public:
    enum State { Flying = 0, Tethered = 1, WallBar = 2, Crate = 3 };

    engine::Ref<engine::LineRenderer> TraitEncre;
    engine::Ref<engine::GameObject> encreOrigin;  // the brush tip
    engine::Ref<engine::GameObject> traitFin;     // the line's far end: the blob or what it holds
    int state = Flying;
    int count = 0;
    engine::Ref<engine::GameObject> Pinceau;  // the brush, carrying the tether joint
    std::vector<engine::Ref<engine::GameObject>> Solid;
    bool Isblue = true;
    float angleRot = 0;
    engine::Ref<engine::Rigidbody2D> CorpsGrab;
    float Dist = 0;
    engine::Ref<PlayerDirection> Dir;
    bool Col = false;
    bool bloc = false;  // kept for the scene's data
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbilityLink = "hit";
    std::string PowerAbilitySolid = "hammerHit";
    std::string PowerAbilityCaisse = "hammerHit";

    static constexpr int kCrateAfter = 29;
    static constexpr int kFirstContact = 4;
    static constexpr int kCrateLife = -30;
    static constexpr int kBarLife = -80;

    // Sets the ink between the tip and the far end into a solid from the pool; null when none is free.
    engine::GameObject* makeSolid(int constraints, bool crate, engine::Color color, const char* tag, int life);

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::DistanceJoint2D* tether() const;
    void hide();
    void play(const std::string& clip);
};

}  // namespace game
