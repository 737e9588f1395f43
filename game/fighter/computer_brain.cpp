#include "game/fighter/computer_brain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/fighter/computer_opponent.h"
#include "game/fighter/player_direction.h"

namespace game {
namespace {

constexpr std::uint32_t kGroundMask = (1u << ArenaBuilder::kSceneryLayer) | (1u << ArenaBuilder::kMovingSceneryLayer);
// A probe starts this far below the torso: under the hips, above the knees, so that it finds the
// ground a fighter would walk on and not a platform over its head.
constexpr float kProbeDrop = 1.0f;
// How far below the torso a lethal zone has to reach up to matter to the way ahead.
constexpr float kZoneReach = 6.0f;

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

void ComputerBrain::configure(int fighterLevel) {
    level = std::clamp(fighterLevel, ComputerOpponent::kMinLevel, ComputerOpponent::kMaxLevel);
    const float weak = static_cast<float>(ComputerOpponent::kMaxLevel - level);  // 0 at the top, 8 at the bottom
    reactionSteps = 3 + static_cast<int>(weak * 3);
    aimError = weak * 4;
    lookAhead = 0.6f + 0.17f * static_cast<float>(level);
}

void ComputerBrain::findZones() {
    zonesFound_ = true;
    for (LethalZone* z : scene().findObjectsOfType<LethalZone>())
        for (engine::Collider2D* c : z->gameObject().getComponents<engine::Collider2D>()) zones_.emplace_back(c);
}

ComputerBrain::Probe ComputerBrain::probe(engine::Vec2 at, float torsoY) const {
    Probe p;
    const engine::Vec2 from{at.x, torsoY - kProbeDrop};
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0, -1}, kStepDown - kProbeDrop, kGroundMask);
    if (hit.collider && !hit.collider->isTrigger()) {
        p.safe = true;
    } else {
        p.safe = false;  // nothing to stand on within a step down: a pit
    }
    // A lethal zone below the way ahead (or in it) is as bad as a pit.
    for (const auto& z : zones_) {
        const engine::Collider2D* c = z.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        const engine::Bounds2D b = c->bounds();
        if (at.x < b.min.x - 0.3f || at.x > b.max.x + 0.3f) continue;
        if (b.max.y < torsoY - kZoneReach || b.min.y > torsoY + 2) continue;
        if (hit.collider && !hit.collider->isTrigger() && hit.point.y > b.max.y + 0.2f) continue;  // ground above it
        p.lethal = true;
        p.safe = false;
    }
    return p;
}

float ComputerBrain::gapWidth(engine::Vec2 from, float sense, float torsoY) const {
    float w = 0;
    for (; w <= kJumpableGap + 1; w += 0.5f)
        if (probe({from.x + sense * w, from.y}, torsoY).safe) return w;
    return w;
}

bool ComputerBrain::landingBeyond(engine::Vec2 edge, float sense, float gap, float torsoY) const {
    const auto ground = [&](float x, float above, float depth) {
        const engine::RaycastHit2D h = engine::Physics2D::Raycast({x, torsoY + above}, {0, -1}, above + depth, kGroundMask);
        return h.collider && !h.collider->isTrigger() ? h.point.y : -1e9f;
    };
    const float here = ground(edge.x - sense * 0.3f, -kProbeDrop, kStepDown);
    if (here < -1e8f) return false;
    // Two spots beyond, so that a sliver of a ledge does not count as a landing.
    for (const float past : {1.0f, 2.0f}) {
        const float x = edge.x + sense * (gap + past);
        const float there = ground(x, 2.5f, 10);
        if (there < -1e8f || there > here + 1.5f) return false;
        if (probe({x, there}, there + (torsoY - here)).lethal) return false;
    }
    return true;
}

bool ComputerBrain::pathClear(engine::Vec2 me, float sense, float distance) const {
    for (float d = 0.5f; d <= distance + 0.01f; d += 0.5f)
        if (!probe({me.x + sense * d, me.y}, me.y).safe) return false;
    return true;
}

bool ComputerBrain::clearAround(engine::Vec2 me) const {
    for (const float dx : {-kLandingSpread, -kLandingSpread / 2, 0.0f, kLandingSpread / 2, kLandingSpread})
        if (!probe({me.x + dx, me.y}, me.y).safe) return false;
    // A wall-like lethal zone (a gate, a laser) at body height nearby counts too.
    for (const auto& z : zones_) {
        const engine::Collider2D* c = z.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        const engine::Bounds2D b = c->bounds();
        if (me.x > b.min.x - kLandingSpread && me.x < b.max.x + kLandingSpread && me.y > b.min.y - 3 &&
            me.y < b.max.y + 3)
            return false;
    }
    return true;
}

void ComputerBrain::startJump(const PlayerDirection& fighter, float sense) {
    charging_ = true;
    flying = false;
    leftGround_ = false;
    jumpSteps = 0;
    jumpSense_ = sense;
    const engine::Rigidbody2D* chest = fighter.RelativeCorpsPoint.get();
    takeOffY_ = chest ? chest->position().y : 0;
}

engine::Vec2 ComputerBrain::jumpStep(PlayerDirection& f) {
    jumpSteps += 1;
    if (charging_) {
        // Left the ground, slid off the edge or held too long before it could fire: give up.
        const engine::Rigidbody2D* chest = f.RelativeCorpsPoint.get();
        const bool sliding = chest && chest->position().y < takeOffY_ - kSlide;
        if (f.ColTime <= 30 || sliding || jumpSteps > 3 * PlayerDirection::kAbilitySteps) {
            charging_ = false;
            return {0, 1};
        }
        if (f.AbilityControl != PlayerDirection::kAbilitySteps - 1) return {0, 1};
        // This step fires: as far across as a jump still counts as one (up more than 0.7).
        charging_ = false;
        flying = true;
        jumpSteps = 0;
        return engine::Vec2{0.71f * jumpSense_, 0.704f};
    }
    if (f.airSteps > 5) leftGround_ = true;
    if ((leftGround_ && f.airSteps <= 1) || jumpSteps > 250 || (!leftGround_ && jumpSteps > 30)) {
        flying = false;
        return {jumpSense_, 0};
    }
    return {jumpSense_, 0};
}

float ComputerBrain::pushSense(engine::Vec2 me, engine::Vec2 other) const {
    float best = 1e9f, sense = 0;
    for (const auto& z : zones_) {
        const engine::Collider2D* c = z.get();
        if (!c || !c->enabled()) continue;
        const engine::Bounds2D b = c->bounds();
        // Only zones the other fighter can be shoved into: not far below it, nor above.
        if (b.max.y < other.y - kZoneReach || b.min.y > other.y + 2) continue;
        const float dx = other.x < b.min.x ? b.min.x - other.x : (other.x > b.max.x ? other.x - b.max.x : 0);
        if (dx < best) {
            best = dx;
            sense = sign(b.center().x - other.x);
        }
    }
    (void)me;
    return sense;
}

engine::Vec2 ComputerBrain::steer(PlayerDirection& f, engine::Vec2 line) {
    if (!zonesFound_) findZones();
    engine::Rigidbody2D* chest = f.RelativeCorpsPoint.get();
    engine::GameObject* target = ComputerOpponent::target(f);
    if (!chest || !target) return line;
    const engine::Vec2 me = chest->position();

    // Reaction and aim: the target is looked at only every few steps, and seen a little off.
    if (--sinceLook_ <= 0) {
        sinceLook_ = reactionSteps;
        seenTarget_ = target->transform().position().xy();
        errorAngle_ = aimError > 0 ? engine::Random::range(-aimError, aimError) : 0;
    }
    engine::Vec2 dir = line;
    // The Part's line stays the base; a charge (straight up or down) is left alone.
    const bool charging = std::fabs(f.Devy) >= ComputerOpponent::kChargeDeviation;
    // A jump of its own drawing is let go just before it fires when it would come down by a pit
    // or a lethal zone; the weaker levels do not see that coming.
    if (charging && f.Devy > 0 && level >= 5 && f.AbilityControl >= PlayerDirection::kAbilitySteps - 2 &&
        !clearAround(me))
        return {0, 0.5f};
    if (!charging) {
        engine::Vec2 aim = (seenTarget_ - (f.transform().position().xy())).normalized();
        // Come at the other fighter from the side that shoves it towards a lethal zone.
        const float push = pushSense(me, seenTarget_);
        // On the wrong side (between it and the zone) and close: aim over its head, so the blows
        // come from above and the shove goes the zone's way.
        if (push != 0 && level >= 4 && sign(me.x - seenTarget_.x) == push && std::fabs(me.x - seenTarget_.x) < 3.5f)
            aim = engine::Vec2{-push * 0.5f, 1}.normalized();
        aim = aim.rotated(errorAngle_);
        dir = (aim + engine::Vec2{f.Devx, f.Devy}).normalized() * f.ability;
    }

    if (charging_ || flying) return jumpStep(f);

    // Stalemate: pressing on without getting anywhere (a wall, the other fighter's guard).
    const float sense = sign(dir.x);
    if (std::fabs(me.x - lastX_) < 0.02f && sense != 0 && !danger) stuckSteps += 1;
    else stuckSteps = std::max(0, stuckSteps - 2);
    lastX_ = me.x;
    if (stuckSteps > 120 && level >= 3 && f.ColTime > 30) {
        stuckSteps = 0;
        // Straight up: over a low wall or out of a clinch, never blindly across.
        startJump(f, 0);
    }

    // The way ahead: never a step into a pit or a lethal zone.
    danger = false;
    if (sense != 0) {
        const Probe ahead = probe({me.x + sense * lookAhead, me.y}, me.y);
        // The weaker levels miss some of what lies ahead.
        const bool noticed = level >= 5 || engine::Random::range(0, 10) < level + 3;
        if (!ahead.safe && noticed) {
            danger = true;
            // A gap with somewhere to land beyond it is jumped from the edge; anything else is
            // waited out.
            float toEdge = 0.25f;
            while (toEdge < lookAhead && probe({me.x + sense * toEdge, me.y}, me.y).safe) toEdge += 0.25f;
            const engine::Vec2 edge{me.x + sense * toEdge, me.y};
            const float gap = gapWidth(edge, sense, me.y);
            const bool worthIt = std::fabs(seenTarget_.x - me.x) > toEdge + gap;
            if (level >= 4 && gap + std::min(toEdge, kTakeOff) <= kJumpableGap && worthIt && f.ColTime > 30 &&
                landingBeyond(edge, sense, gap, me.y)) {
                // Walk on to the edge, then charge there.
                if (toEdge > kTakeOff) return {sense, 0};
                startJump(f, sense);
                return {0, 1};
            }
            // Back away from the edge, the hand kept up, unless that leads into danger too: then
            // it only eases off where it stands.
            dir = pathClear(me, -sense, lookAhead) ? engine::Vec2{-sense, 0.1f}.normalized()
                                                   : engine::Vec2{-sense * 0.1f, 0.05f};
        }
    }
    // Over danger already (pushed or jumped there): back to the nearer safe side.
    const Probe here = probe(me, me.y);
    if (!here.safe && f.ColTime > 0) {
        const float left = gapWidth(me, -1, me.y), right = gapWidth(me, 1, me.y);
        // Level with the ground: a raised hand climbs whatever it leans on.
        dir = {left < right ? -1.0f : 1.0f, 0};
        danger = true;
    }
    return dir;
}

void ComputerBrain::inspect(engine::Inspector& in) {
    in.field("level", level);
    in.field("reactionSteps", reactionSteps);
    in.field("aimError", aimError);
    in.field("lookAhead", lookAhead);
    in.field("danger", danger);
    in.field("jumpSteps", jumpSteps);
    in.field("flying", flying);
    in.field("stuckSteps", stuckSteps);
}

}  // namespace game
