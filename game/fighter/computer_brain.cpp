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

bool ComputerBrain::sameLevelBeyond(engine::Vec2 edge, float sense, float gap, float torsoY) const {
    const auto ground = [&](float x) {
        const engine::RaycastHit2D h =
            engine::Physics2D::Raycast({x, torsoY - kProbeDrop}, {0, -1}, kStepDown - kProbeDrop, kGroundMask);
        return h.collider && !h.collider->isTrigger() ? h.point.y : -1e9f;
    };
    const float here = ground(edge.x - sense * lookAhead);
    const float there = ground(edge.x + sense * (gap + 1));
    return std::fabs(here - there) < 0.8f;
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

    // A jump in play: charge straight up, fire along the way across, then keep heading there.
    if (jumpSteps > 0) {
        jumpSteps -= 1;
        const int flying = 40;
        if (jumpSteps > flying) {
            const bool firesNext = f.AbilityControl == PlayerDirection::kAbilitySteps - 1;
            dir = firesNext ? engine::Vec2{0.6f * jumpSense_, 0.8f} : engine::Vec2{0, 1};
            if (f.ColTime <= 30) jumpSteps = 0;  // left the ground before it could fire
            return dir;
        }
        return {jumpSense_, 0};
    }

    // Stalemate: pressing on without getting anywhere (a wall, the other fighter's guard).
    const float sense = sign(dir.x);
    if (std::fabs(me.x - lastX_) < 0.02f && sense != 0 && !danger) stuckSteps += 1;
    else stuckSteps = std::max(0, stuckSteps - 2);
    lastX_ = me.x;
    if (stuckSteps > 120 && level >= 3 && f.ColTime > 30) {
        stuckSteps = 0;
        // Straight up: over a low wall or out of a clinch, never blindly across.
        jumpSteps = PlayerDirection::kAbilitySteps + 40;
        jumpSense_ = 0;
    }

    // The way ahead: never a step into a pit or a lethal zone.
    danger = false;
    if (sense != 0) {
        const Probe ahead = probe({me.x + sense * lookAhead, me.y}, me.y);
        // The weaker levels miss some of what lies ahead.
        const bool noticed = level >= 5 || engine::Random::range(0, 10) < level + 3;
        if (!ahead.safe && noticed) {
            danger = true;
            // A narrow gap with ground at the same height beyond it is jumped; anything else is
            // waited out at the edge.
            const engine::Vec2 edge{me.x + sense * lookAhead, me.y};
            const float gap = gapWidth(edge, sense, me.y);
            const bool worthIt = std::fabs(seenTarget_.x - me.x) > lookAhead + gap;
            if (level >= 4 && gap <= kJumpableGap && worthIt && f.ColTime > 30 && sameLevelBeyond(edge, sense, gap, me.y)) {
                jumpSteps = PlayerDirection::kAbilitySteps + 40;
                jumpSense_ = sense;
                return {0, 1};
            }
            // Back away from the edge, the hand kept up.
            dir = engine::Vec2{-sense, 0.3f}.normalized();
        }
    }
    // Over danger already (pushed or jumped there): back to the nearer safe side.
    const Probe here = probe(me, me.y);
    if (!here.safe && f.ColTime > 0) {
        const float left = gapWidth(me, -1, me.y), right = gapWidth(me, 1, me.y);
        dir = {left < right ? -1.0f : 1.0f, 0.2f};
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
    in.field("stuckSteps", stuckSteps);
}

}  // namespace game
