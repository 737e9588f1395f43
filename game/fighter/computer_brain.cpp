#include "game/fighter/computer_brain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/fighter/computer_opponent.h"
#include "game/fighter/player_direction.h"

namespace game {
namespace {

// What it may stand on (moving scenery too), and what it walks or jumps onto: only scenery that
// stays put (a turning bar or a travelling platform is no ground to count on).
constexpr std::uint32_t kStandMask = (1u << ArenaBuilder::kSceneryLayer) | (1u << ArenaBuilder::kMovingSceneryLayer);
constexpr std::uint32_t kGroundMask = 1u << ArenaBuilder::kSceneryLayer;
// A probe starts this far over the ground stood on: over the bumps of a floor, under the
// platforms above it.
constexpr float kProbeRise = 1.5f;
// How far below the ground stood on a lethal zone has to reach up to matter to the way ahead.
constexpr float kZoneReach = 6.0f;
// How deep under the other fighter a lethal zone may lie and still be worth shoving it towards.
constexpr float kPushReach = 14.0f;
constexpr float kNoGround = -1e9f;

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
    walkMask_ = kGroundMask;
    for (LethalZone* z : scene().findObjectsOfType<LethalZone>())
        for (engine::Collider2D* c : z->gameObject().getComponents<engine::Collider2D>()) zones_.emplace_back(c);
    zoneBounds_.assign(zones_.size(), {});
    zoneLive_.assign(zones_.size(), false);
}

void ComputerBrain::refreshZones() {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        const engine::Collider2D* c = zones_[i].get();
        zoneLive_[i] = c && c->enabled() && c->gameObject().activeInHierarchy();
        if (zoneLive_[i]) zoneBounds_[i] = c->bounds();
    }
}

float ComputerBrain::groundAt(float x, float from, float depth, std::uint32_t mask) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, from}, {0, -1}, depth, mask);
    return hit.collider && !hit.collider->isTrigger() ? hit.point.y : kNoGround;
}

ComputerBrain::Probe ComputerBrain::zonesAt(float x, float ground, float top) const {
    Probe p;
    p.safe = top > kNoGround;  // nothing to stand on within a step down: a pit
    // A lethal zone below the way ahead (or in it) is as bad as a pit.
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (!zoneLive_[i]) continue;
        const engine::Bounds2D& b = zoneBounds_[i];
        if (x < b.min.x - 0.3f || x > b.max.x + 0.3f) continue;
        if (b.max.y < ground - kZoneReach || b.min.y > ground + kStandHeight + 2) continue;
        if (p.safe && top > b.max.y + 0.2f) continue;  // ground above it
        p.lethal = true;
        p.safe = false;
    }
    return p;
}

ComputerBrain::Probe ComputerBrain::probeFrom(float x, float ground) {
    return zonesAt(x, ground, groundAt(x, ground + kProbeRise, kProbeRise + kStepDown, walkMask_));
}

ComputerBrain::Probe ComputerBrain::probe(float x) {
    const int key = static_cast<int>(std::lround(x * 4));
    const int level = static_cast<int>(std::lround(groundY * 4));
    Memo& m = memo_[static_cast<std::size_t>(key) & (memo_.size() - 1)];
    // Still scenery answers the same for a while; moving scenery is asked again every step.
    const std::int64_t keep = walkMask_ == kGroundMask ? kRayKeepSteps : 1;
    if (m.key != key || m.level != level || m.mask != walkMask_ || step_ - m.rayStep >= keep) {
        m.key = key;
        m.level = level;
        m.mask = walkMask_;
        m.rayStep = step_;
        m.top = groundAt(static_cast<float>(key) * 0.25f, groundY + kProbeRise, kProbeRise + kStepDown, walkMask_);
        m.step = -1;
    }
    // The zones move and switch off: they are looked at every step.
    if (m.step != step_) {
        m.step = step_;
        m.p = zonesAt(static_cast<float>(key) * 0.25f, groundY, m.top);
    }
    return m.p;
}

float ComputerBrain::gapWidth(float x, float sense) {
    float w = 0;
    for (; w <= kJumpableGap + 1; w += 0.5f)
        if (probe(x + sense * w).safe) return w;
    return w;
}

ComputerBrain::Crossing ComputerBrain::crossing(float edgeX, float sense) {
    // The first stretch of kLandRun beyond the edge to come down on, so that a sliver of a ledge or
    // a floe does not count as a landing (it is flown over), none much lower than here (it may be
    // a trap with no way back up) and nothing on the way higher than a jump climbs.
    Crossing c;
    int run = 0;
    const int needed = static_cast<int>(kLandRun * 2);
    for (float d = 0.5f; d <= kJumpableGap + 2 * kLandRun + 0.01f; d += 0.5f) {
        const float x = edgeX + sense * d;
        const float there = groundAt(x, groundY + 2.5f, 12.5f, kGroundMask);
        const bool landing = there > kNoGround && there <= groundY + 1.5f && there >= groundY - 1.0f &&
                             !probeFrom(x, there).lethal;
        if (c.gap > 0) {
            // Found: how far the landing goes on, up to twice the least.
            if (!landing) break;
            c.run += 0.5f;
            continue;
        }
        if (there > groundY + 1.5f || d > kJumpableGap + kLandRun) break;
        run = landing ? run + 1 : 0;
        if (run == needed) {
            c.gap = d - 0.5f * static_cast<float>(needed - 1);
            c.run = kLandRun;
        }
    }
    return c;
}

bool ComputerBrain::headroom(float edgeX, float sense, float gap) const {
    // A bridge or a ledge over the gap catches a jump across it, and drops it into the gap.
    for (float d = 0; d <= gap + 0.01f; d += 0.5f) {
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast({edgeX + sense * d, groundY + 0.5f}, {0, 1}, kFlightHeight, kStandMask);
        if (hit.collider && !hit.collider->isTrigger()) return false;
    }
    return true;
}

bool ComputerBrain::pathClear(float x, float sense, float distance) {
    for (float d = 0.5f; d <= distance + 0.01f; d += 0.5f)
        if (!probe(x + sense * d).safe) return false;
    return true;
}

bool ComputerBrain::clearAround(engine::Vec2 me) {
    for (const float dx : {-kLandingSpread, -kLandingSpread / 2, 0.0f, kLandingSpread / 2, kLandingSpread})
        if (!probe(me.x + dx).safe) return false;
    // A wall-like lethal zone (a gate, a laser) at body height nearby counts too.
    const float body = groundY + kStandHeight;
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (!zoneLive_[i]) continue;
        const engine::Bounds2D& b = zoneBounds_[i];
        if (me.x > b.min.x - kLandingSpread && me.x < b.max.x + kLandingSpread && body > b.min.y - 3 &&
            body < b.max.y + 3)
            return false;
    }
    return true;
}

engine::Vec2 ComputerBrain::holdCharge(engine::Vec2 me, bool up) const {
    const float lean = up ? kJumpLean : kShieldLean;
    const float x = std::clamp((holdX_ - me.x) * 0.8f, -lean, lean);
    const float y = std::sqrt(1 - x * x);
    return {x, up ? y : -y};
}

void ComputerBrain::startJump(const PlayerDirection& fighter, float sense, float landX, bool twice) {
    charging_ = true;
    boost_ = twice;
    flying = false;
    leftGround_ = false;
    jumpSteps = 0;
    jumpSense_ = sense;
    landX_ = landX;
    const engine::Rigidbody2D* chest = fighter.RelativeCorpsPoint.get();
    takeOffY_ = chest ? chest->position().y : 0;
    holdX_ = chest ? chest->position().x : 0;
}

engine::Vec2 ComputerBrain::jumpStep(PlayerDirection& f, engine::Vec2 me) {
    jumpSteps += 1;
    if (charging_) {
        // Left the ground, slid off the edge or held too long before it could fire: give up, level.
        const bool sliding = me.y < takeOffY_ - kSlide;
        if (f.ColTime <= 30 || sliding || jumpSteps > 3 * PlayerDirection::kAbilitySteps) {
            charging_ = false;
            f.PauseCherche = 1;
            return {std::clamp(holdX_ - me.x, -1.0f, 1.0f), 0};
        }
        if (f.AbilityControl != PlayerDirection::kAbilitySteps - 1) {
            // The hand goes up to arm's reach over the torso and stays there while the bar fills:
            // the body stands as it will take off, and swings up past the hand when it does.
            const engine::Rigidbody2D* hand = f.rb.get();
            f.PauseCherche = hand && hand->position().y < me.y + kHandOver ? 1.0f : 0.0f;
            return holdCharge(me, true);
        }
        // This step fires: as far across as a jump still counts as one.
        f.PauseCherche = 1;
        charging_ = false;
        flying = true;
        jumpSteps = 0;
        const float x = kJumpLean * jumpSense_;
        return {x, std::sqrt(1 - x * x)};
    }
    // Off the ground for a few steps since it fired (a body hanging from its hand before the jump
    // does not count).
    if (f.airSteps > 5 && jumpSteps > 5) leftGround_ = true;
    if ((leftGround_ && f.airSteps <= 1) || jumpSteps > 250 || (!leftGround_ && jumpSteps > 30)) flying = false;
    f.PauseCherche = 1;
    // A gap too wide for one jump: the bar fills again through the flight (the ground just left
    // still counts for a while) and fires a second time over the gap.
    if (boost_ && flying && f.ColTime > 30) {
        if (f.AbilityControl == PlayerDirection::kAbilitySteps - 1) boost_ = false;  // this step fires
        const float x = kJumpLean * jumpSense_;
        return {x, std::sqrt(1 - x * x)};
    }
    boost_ = false;
    // Through the air towards the landing spot: the hand draws the body across at full speed, and
    // eases off over it.
    return {std::clamp((landX_ - me.x) * kFlightGain, -1.0f, 1.0f), 0};
}

float ComputerBrain::pushSense(engine::Vec2 other) const {
    float best = 1e9f, sense = 0;
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (!zoneLive_[i]) continue;
        const engine::Bounds2D& b = zoneBounds_[i];
        // Only zones the other fighter can be shoved into: at the bottom of a pit, not above it.
        if (b.max.y < other.y - kPushReach || b.min.y > other.y + 2) continue;
        const float dx = other.x < b.min.x ? b.min.x - other.x : (other.x > b.max.x ? other.x - b.max.x : 0);
        if (dx < best) {
            best = dx;
            sense = sign(b.center().x - other.x);
        }
    }
    return sense;
}

engine::Vec2 ComputerBrain::steer(PlayerDirection& f, engine::Vec2 line) {
    if (!zonesFound_) findZones();
    engine::Rigidbody2D* chest = f.RelativeCorpsPoint.get();
    engine::GameObject* target = ComputerOpponent::target(f);
    if (!chest || !target) return line;
    const engine::Vec2 me = chest->position();
    ++step_;
    refreshZones();
    // The ground stood on is the level every probe measures from, in the air too. Standing on
    // moving scenery, that counts as ground while it lasts.
    if (f.airSteps <= 2) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(me, {0, -1}, kStandHeight + 2, kStandMask);
        if (hit.collider && !hit.collider->isTrigger()) {
            groundY = hit.point.y;
            walkMask_ = hit.collider->gameObject().layer() == ArenaBuilder::kMovingSceneryLayer ? kStandMask : kGroundMask;
        }
    } else if (me.y < groundY + kStandHeight - 1) {
        // Falling past the ground it left: measure from what lies below.
        const float under = groundAt(me.x, me.y, 12, walkMask_);
        if (under > kNoGround) groundY = under;
    }

    // Reaction and aim: the target is looked at only every few steps, and seen a little off.
    if (--sinceLook_ <= 0) {
        sinceLook_ = reactionSteps;
        seenTarget_ = target->transform().position().xy();
        errorAngle_ = aimError > 0 ? engine::Random::range(-aimError, aimError) : 0;
    }
    if (charging_ || flying) return jumpStep(f, me);

    // An edge close by that the body is sliding towards, whichever way the hand points: back off
    // level with the ground before anything else (a charge held there drops it over the edge).
    if (level >= 4 && f.ColTime > 0) {
        const float vx = chest->velocity().x;
        for (const float side : {-1.0f, 1.0f}) {
            const bool towards = vx * side > kDriftSpeed;
            if ((towards || std::fabs(f.Devy) >= ComputerOpponent::kChargeDeviation) &&
                !probe(me.x + side * (kEdgeMargin + std::max(0.0f, vx * side) * 0.3f)).safe &&
                pathClear(me.x, -side, 1.0f)) {
                danger = true;
                holding_ = false;
                return {-side, 0};
            }
        }
    }

    // A charge of the Part's drawing (straight up or down).
    const bool drawn = std::fabs(f.Devy) >= ComputerOpponent::kChargeDeviation;
    if (!drawn) holding_ = false;
    if (drawn && level >= 4) {
        if (!holding_) {
            holding_ = true;
            holdX_ = me.x;
        }
        const bool up = f.Devy > 0;
        // A jump is let go just before it fires when it would come down by a pit or a lethal zone;
        // the weaker levels do not see that coming.
        if (up && level >= 5 && f.AbilityControl >= PlayerDirection::kAbilitySteps - 2 && !clearAround(me))
            return {0, 0.5f};
        // Charging where it stands, leaning back to where it began: a raised or lowered hand
        // otherwise lets the body drift off an edge.
        if (probe(me.x).safe) return holdCharge(me, up);
    }

    engine::Vec2 dir = line;
    if (!drawn) {
        engine::Vec2 aim = (seenTarget_ - (f.transform().position().xy())).normalized();
        // Come at the other fighter from the side that shoves it towards a lethal zone.
        const float push = pushSense(seenTarget_);
        // On the wrong side (between it and the zone) and close: aim over its head, so the blows
        // come from above and the shove goes the zone's way.
        if (push != 0 && level >= 4 && sign(me.x - seenTarget_.x) == push && std::fabs(me.x - seenTarget_.x) < 3.5f)
            aim = engine::Vec2{-push * 0.5f, 1}.normalized();
        aim = aim.rotated(errorAngle_);
        dir = (aim + engine::Vec2{f.Devx, f.Devy}).normalized() * f.ability;
    }

    // Stalemate: pressing on without getting anywhere (a wall, the other fighter's guard).
    const float sense = sign(dir.x);
    if (std::fabs(me.x - lastX_) < 0.02f && sense != 0 && !danger) stuckSteps += 1;
    else stuckSteps = std::max(0, stuckSteps - 2);
    lastX_ = me.x;
    if (stuckSteps > 120 && level >= 3 && f.ColTime > 30) {
        stuckSteps = 0;
        // Straight up: over a low wall or out of a clinch, never blindly across.
        startJump(f, 0, me.x, false);
        return holdCharge(me, true);
    }

    // The way ahead: never a step into a pit or a lethal zone.
    danger = false;
    if (sense != 0) {
        const Probe ahead = probe(me.x + sense * lookAhead);
        // The weaker levels miss some of what lies ahead.
        const bool noticed = level >= 5 || engine::Random::range(0, 10) < level + 3;
        if (!ahead.safe && noticed) {
            danger = true;
            // A gap with somewhere to land beyond it is jumped from the edge; anything else is
            // waited out.
            float toEdge = 0.25f;
            while (toEdge < lookAhead && probe(me.x + sense * toEdge).safe) toEdge += 0.25f;
            const float edgeX = me.x + sense * toEdge;
            const Crossing across = crossing(edgeX, sense);
            const float gap = across.gap;
            const bool worthIt = std::fabs(seenTarget_.x - me.x) > toEdge + gap;
            // Only from firm ground: a torso already leaning out over the edge measures the gap short.
            const bool firm = probe(me.x).safe && probe(me.x - sense * 0.5f).safe;
            const float reach = gap + std::min(toEdge, kTakeOff);
            if (level >= 4 && firm && gap > 0 && reach <= kJumpableGap && worthIt && f.ColTime > 30 &&
                headroom(edgeX, sense, gap)) {
                // Walk on to the edge, then charge there.
                if (toEdge > kTakeOff) return {sense, 0};
                startJump(f, sense, edgeX + sense * (gap + across.run / 2), reach > kOneJump);
                return holdCharge(me, true);
            }
            // Back away from the edge, level with the ground (a raised hand climbs whatever it
            // leans on), unless that leads into danger too: then it only eases off where it stands.
            dir = pathClear(me.x, -sense, lookAhead) ? engine::Vec2{-sense, 0} : engine::Vec2{-sense * 0.1f, 0};
        }
    }
    // Over danger already (pushed or jumped there): back to the nearer safe side.
    if (!probe(me.x).safe && f.ColTime > 0) {
        const float left = gapWidth(me.x, -1), right = gapWidth(me.x, 1);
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
    in.field("groundY", groundY);
}

}  // namespace game
