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
    int jumpSteps = 0;     // steps into a jump (charging, then flying)
    bool flying = false;   // the jump has fired and has not landed yet
    int stuckSteps = 0;    // steps without getting anywhere

    // Deepest drop below the torso that still counts as ground to walk on.
    static constexpr float kStepDown = 5.5f;
    // The widest gap it tries to jump, from a standing start at the edge.
    static constexpr float kJumpableGap = 9.0f;
    // How far from the edge it stands to charge a jump across.
    // How far to either side a jump straight up may come down.
    static constexpr float kLandingSpread = 2.5f;
    // A torso this far below where a charge began is sliding off the edge.
    static constexpr float kSlide = 0.6f;
    static constexpr float kTakeOff = 1.2f;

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
    // Ground beyond the gap lies no higher than a jump climbs (a jump across can land there).
    bool landingBeyond(engine::Vec2 edge, float sense, float gap, float torsoY) const;
    // Safe ground all the way from `me` along `sense` for `distance`.
    bool pathClear(engine::Vec2 me, float sense, float distance) const;
    // Nothing to fear where a jump straight up comes down.
    bool clearAround(engine::Vec2 me) const;
    void findZones();
    // The horizontal sense that pushes the other fighter towards its nearest lethal zone, or 0.
    float pushSense(engine::Vec2 me, engine::Vec2 other) const;

    std::vector<engine::Ref<engine::Collider2D>> zones_;
    bool zonesFound_ = false;
    int sinceLook_ = 0;
    // A jump in play: charges straight up, fires along the way across, keeps heading there in the
    // air and ends on landing.
    engine::Vec2 jumpStep(PlayerDirection& fighter);
    void startJump(const PlayerDirection& fighter, float sense);

    engine::Vec2 seenTarget_{};
    bool charging_ = false;
    bool leftGround_ = false;
    float takeOffY_ = 0;
    float errorAngle_ = 0;
    float lastX_ = 0;
    float jumpSense_ = 0;
};

}  // namespace game
