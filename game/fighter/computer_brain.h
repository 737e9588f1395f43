#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class PlayerDirection;

// What a duel computer sees beyond the straight line at its target, on its hand beside its
// PlayerDirection: before each step's steering moves the hand it looks ahead along the way it is
// heading (a ground probe and a lethal-zone probe, with the physics queries) and never walks into
// a pit or a lethal zone on its own; it crosses a gap only by a charged jump, picks the side of the
// other fighter that pushes it towards the nearest lethal zone, and jumps out of a stalemate.
// Its level sets how quickly it reacts, how well it aims and how far ahead it looks.
class ComputerBrain : public engine::Component {
    ENGINE_COMPONENT("ComputerBrain")
public:
    int level = 9;
    // Steps between two looks at the target (the reaction), aim error in degrees, probe reach.
    int reactionSteps = 3;
    float aimError = 0;
    float lookAhead = 3;
    // What it is doing, for the dump and the tests.
    bool danger = false;   // the way ahead is a pit or a lethal zone
    int jumpSteps = 0;     // steps left of a jump across (charging, then flying)
    int stuckSteps = 0;    // steps without getting anywhere

    // Deepest drop below the torso that still counts as ground to walk on.
    static constexpr float kStepDown = 5.5f;
    // The widest gap it tries to jump.
    static constexpr float kJumpableGap = 3.5f;

    // Sets the level's parameters.
    void configure(int fighterLevel);
    // The steering the fighter takes this step, from the line the Part's targeting drew.
    engine::Vec2 steer(PlayerDirection& fighter, engine::Vec2 line);

    void inspect(engine::Inspector& in) override;

private:
    struct Probe {
        bool safe = true;
        bool lethal = false;
    };
    Probe probe(engine::Vec2 at, float torsoY) const;
    // The width of unsafe ground from `from` along `sense`, up to kJumpableGap + 1.
    float gapWidth(engine::Vec2 from, float sense, float torsoY) const;
    // Ground beyond the gap lies about as high as here (a jump across can land).
    bool sameLevelBeyond(engine::Vec2 edge, float sense, float gap, float torsoY) const;
    void findZones();
    // The horizontal sense that pushes the other fighter towards its nearest lethal zone, or 0.
    float pushSense(engine::Vec2 me, engine::Vec2 other) const;

    std::vector<engine::Ref<engine::Collider2D>> zones_;
    bool zonesFound_ = false;
    int sinceLook_ = 0;
    engine::Vec2 seenTarget_{};
    float errorAngle_ = 0;
    float lastX_ = 0;
    float jumpSense_ = 0;
};

}  // namespace game
