#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"

namespace game {

class PlayerDirection;

// What a duel computer sees beyond the straight line at its target, on its hand beside its
// PlayerDirection: before each step's steering moves the hand it looks ahead along the way it is
// heading (a ground probe and a lethal-zone probe, with the physics queries) and never walks into
// a pit or a lethal zone on its own; it crosses a gap only by a charged jump, steered through the
// flight onto the ground beyond (a wide gap takes a second charge in the air, fired while the ground
// just left still counts; a bridge over the gap would catch it, so such gaps are left alone), holds
// its place while it charges, gets round the other fighter to
// shove it towards the nearest lethal zone, and jumps out of a stalemate.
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
    float groundY = 0;     // the top of the ground it last stood on

    // Deepest drop below the ground stood on that still counts as ground to walk on.
    static constexpr float kStepDown = 2.0f;
    // Torso height over the ground of a standing fighter.
    static constexpr float kStandHeight = 2.4f;
    // The widest gap it tries to jump, from a standing start at the edge, charging twice.
    static constexpr float kJumpableGap = 10.0f;
    // How far from the take-off a single jump reliably carries; farther takes a second charge in
    // the air.
    static constexpr float kOneJump = 5.5f;
    // Steering in the air per unit of distance to the landing spot.
    static constexpr float kFlightGain = 0.7f;
    // The least width of ground beyond a gap worth landing on.
    static constexpr float kLandRun = 3.0f;
    // How high over the ground a jump across climbs, hand and weapon included.
    static constexpr float kFlightHeight = 7.0f;
    // How far to either side a jump straight up may come down.
    static constexpr float kLandingSpread = 2.5f;
    // A torso this far below where a charge began is sliding off the edge.
    static constexpr float kSlide = 0.6f;
    // How far from the edge it stands to charge a jump across.
    static constexpr float kTakeOff = 1.2f;
    // An edge this close on the side the body slides to (faster than kDriftSpeed), or on either
    // side of a charge, is backed away from.
    static constexpr float kEdgeMargin = 1.0f;
    static constexpr float kDriftSpeed = 0.3f;
    // How high over the torso the hand is held while a jump charges.
    static constexpr float kHandOver = 1.2f;
    // The farthest sideways a charge may lean and still fill the jump bar (up above 0.7), and the
    // shield bar (down below -0.8).
    static constexpr float kJumpLean = 0.69f;
    static constexpr float kShieldLean = 0.58f;
    // Steps a ray down onto still scenery is trusted before it is cast again.
    static constexpr std::int64_t kRayKeepSteps = 10;

    // Sets the level's parameters.
    void configure(int fighterLevel);
    // A jump of its own in play (charging or in the air): a dropped charge would spoil it.
    bool busy() const { return charging_ || flying; }
    // Where the jump in play is meant to come down.
    float landingX() const { return landX_; }
    // The steering the fighter takes this step, from the line the Part's targeting drew.
    engine::Vec2 steer(PlayerDirection& fighter, engine::Vec2 line);

    void inspect(engine::Inspector& in) override;

private:
    struct Probe {
        bool safe = true;
        bool lethal = false;
    };
    // Ground to walk on at x, no deeper than a step below `ground`, and no lethal zone; probe() is
    // from the ground stood on, asked once a step per spot.
    Probe probe(float x);
    Probe probeFrom(float x, float ground);
    // The lethal zones at x over ground whose top (or kNoGround) a ray found.
    Probe zonesAt(float x, float ground, float top) const;
    // Top of the ground (on the layers of `mask`) under (x, from) within `depth`, or a very low number.
    float groundAt(float x, float from, float depth, std::uint32_t mask);
    // The width of unsafe ground from x along `sense`, up to kJumpableGap + 1.
    float gapWidth(float x, float sense);
    // The way across a gap from the edge at edgeX along `sense`: how far beyond the edge the ground
    // to land on begins (0: none within a jump) and how far it goes on.
    struct Crossing {
        float gap = 0;
        float run = 0;
    };
    Crossing crossing(float edgeX, float sense);
    // Nothing over the gap that a jump across would hit.
    bool headroom(float edgeX, float sense, float gap) const;
    // Safe ground all the way from x along `sense` for `distance`.
    bool pathClear(float x, float sense, float distance);
    // Nothing to fear where a jump straight up comes down.
    bool clearAround(engine::Vec2 me);
    void findZones();  // also sets the layers walked on
    void refreshZones();
    // The horizontal sense that pushes the other fighter towards its nearest lethal zone, or 0.
    float pushSense(engine::Vec2 other) const;
    // A jump in play: charges up in place, fires along the way across, steers through the air to
    // the landing spot and ends on landing.
    engine::Vec2 jumpStep(PlayerDirection& fighter, engine::Vec2 me);
    // `twice`: the gap is too wide for one jump, the bar fills again in the air.
    void startJump(const PlayerDirection& fighter, float sense, float landX, bool twice);
    // Up (or down) steep enough to fill the bar, leaning back towards `holdX`.
    engine::Vec2 holdCharge(engine::Vec2 me, bool up) const;

    std::vector<engine::Ref<engine::Collider2D>> zones_;
    std::vector<engine::Bounds2D> zoneBounds_;  // this step's, beside zones_ (empty when off)
    std::vector<bool> zoneLive_;
    bool zonesFound_ = false;
    int sinceLook_ = 0;

    // Probes by spot (a quarter unit wide): the ray down kept for a few steps, the zones for one.
    struct Memo {
        int key = 0;
        int level = 0;  // the ground it measured from, in quarter units
        std::uint32_t mask = 0;
        std::int64_t rayStep = -1000;
        float top = 0;
        std::int64_t step = -1;
        Probe p;
    };
    std::array<Memo, 64> memo_{};
    std::int64_t step_ = 0;
    std::uint32_t walkMask_ = 0;  // the layers it walks on: still scenery, or moving too while it rides it

    engine::Vec2 seenTarget_{};
    bool charging_ = false;
    bool leftGround_ = false;
    float takeOffY_ = 0;
    float errorAngle_ = 0;
    float lastX_ = 0;
    float jumpSense_ = 0;
    float landX_ = 0;
    float holdX_ = 0;   // where a charge began
    bool holding_ = false;
    bool boost_ = false;  // the jump in play fires a second time in the air
};

}  // namespace game
