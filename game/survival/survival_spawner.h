#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace game {

class barre;

// The chasers of a survival run: a pool of black ragdolls that are sent in from either side of a
// player, more often as the run goes on; each one sent again is a little faster (`Ai_HP`).
class SurvivalSpawner : public engine::Component {
    ENGINE_COMPONENT("SurvivalSpawner")
public:
    int pooledAmount = 6;
    float fireTime = 3.5f;        // seconds between two chasers at the start of a run
    float minFireTime = 1.1f;     // and at the fastest
    float fireTimeStep = 0.12f;   // taken off after each chaser sent
    float spawnDistance = 15;     // how far to the side of the player a chaser comes in
    float spawnHeight = 1.5f;     // and how far above the player's feet it drops in
    float leaveDistance = 60;     // a chaser this far from every player is taken back
    float firstSpeed = 5.5f;      // hand speed of a chaser's first use, before the reuse gain
    int chasersSent = 0;
    float nextFire = 0;           // seconds until the next chaser

    // The chasers' build: a fighter standing straight with its arms down, every part on the body's
    // centre line, so that the reset of a part going back to its pool (to x 0, the hand to height
    // 1.5, no rotation) is the figure's own rest pose.
    static constexpr const char* kChaserTuning = "tuning/chaser.json";
    static constexpr float kBiteRadius = 0.3f;
    // A standing figure's torso above its feet.
    static constexpr float kTorsoHeight = 3.07f;
    // The course's ends: chasers come in between them.
    static constexpr float kCourseLeft = -26;
    static constexpr float kCourseRight = 296;

    // One chaser ragdoll, inactive until sent: a figure of the second fighter's build renamed so
    // that no duel look-up finds it, tagged "efface", every part an enemy part.
    static engine::GameObject& buildChaser(engine::Scene& scene);

    const std::vector<engine::Ref<engine::GameObject>>& pool() const { return pool_; }
    // Sends the next free chaser, if any is free.
    engine::GameObject* send();

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    void wire(engine::GameObject& chaser);
    engine::Ref<barre> firstBar_;
    engine::Ref<barre> secondBar_;
    std::vector<engine::Ref<engine::GameObject>> pool_;
    // Per pooled chaser, its bodies and its torso, listed once: sending one lists nothing.
    std::vector<std::vector<engine::Ref<engine::Rigidbody2D>>> bodies_;
    std::vector<engine::Ref<engine::GameObject>> torsos_;
    std::vector<std::string> poolNames_;
};

}  // namespace game
