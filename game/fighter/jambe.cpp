/*
 * Drives one leg of a walking pair. Each physics step turns the thigh by the current direction,
 * sets the knee limits from the steering or weapon push, then updates the gait state. The two legs
 * are linked and can write each other's state, so a change to one side's rules affects both. A leg
 * without its hip hinge or body does nothing, while one without a knee still swings.
 */
#include "game/fighter/jambe.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/player_direction.h"

namespace game {

bool Jambe::moove1 = false;

// A push to the right is tested first, so 0.5 against -0.5 gives 0..90. The resting limits need
// both inputs at exactly 0: a steering of 0.05 matches no case, leaves min and max untouched and
// returns false.
bool Jambe::kneeLimitsFor(float sx, float wx, int state, float& min, float& max) {
    bool set = false;
    if (sx > 0.1f || wx > 0.1f) {
        min = 0, max = 90, set = true;
    } else if (sx < -0.1f || wx < -0.1f) {
        min = -90, max = 0, set = true;
    }
    if (sx == 0 && wx == 0) {
        if (state == 1) min = -40, max = 0, set = true;
        else if (state == 2) min = 0, max = 40, set = true;
    }
    return set;
}

void Jambe::start() {
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    if (!autrejambe && jambe2) autrejambe = jambe2->getComponent<Jambe>();
    if (!BrasMove && DirectionBras) BrasMove = DirectionBras->getComponent<PlayerDirection>();
}

engine::HingeJoint2D* Jambe::ownHinge() { return getComponent(hip_); }

engine::HingeJoint2D* Jambe::kneeHinge() {
    engine::GameObject* foot = pied.get();
    return foot ? foot->getComponent(knee_) : nullptr;
}

void Jambe::fixedUpdate() {
    engine::HingeJoint2D* hip = ownHinge();
    engine::Rigidbody2D* body = rb.get();
    if (!hip || !body) return;
    engine::HingeJoint2D* knee = kneeHinge();

    // 1. The knee's limits as they are, and where this leg stood before this step's swing.
    engine::JointAngleLimits2D limits = knee ? knee->limits() : engine::JointAngleLimits2D{};
    // Stored before the swing so that the gait phase can compare against it; the other leg reads
    // it too.
    anglejambe = hip->jointAngle();

    // 2. Swing.
    body->moveRotation(body->rotation() + revSpeed * direction * engine::Time::deltaTime());

    // 3-4. Knee limits from the steering (and any weapon pushing the legs).
    const float sx = BrasMove ? BrasMove->direction.x : 0.0f;
    const float wx = WeaponMoove.x;
    if (knee && kneeLimitsFor(sx, wx, state, limits.min, limits.max)) {
        // Limits are written to the hinge only when they differ from those it has.
        const engine::JointAngleLimits2D now = knee->limits();
        if (now.min != limits.min || now.max != limits.max) knee->setLimits(limits);
    }

    // 5. Gait phase.
    Jambe* other = autrejambe.get();
    const float angle = hip->jointAngle();
    const bool sideways = std::fabs(sx) > 0.4f || std::fabs(wx) > 0.4f;
    if (state == 2) {
        // Takes effect in the next step's swing, because this step's swing has already been
        // applied.
        direction = 1;
        time += 1;
        // Both legs in the same state would swing together, so from the third counted step on one
        // of them is put into the other state.
        if (time >= 3 && other && other->state == 2) {
            if (angle >= anglejambe) other->state = 1;
            else state = 1, other->state = 2;
        }
        // Changes only this leg; the partner makes its own switch through the mirrored test below.
        // Resetting `time` holds back this leg's same-state check until its third step from here.
        if (sideways && other && angle < -45 && other->anglejambe > 45) state = 1, time = 0;
    } else if (state == 1) {
        direction = -1;
        time += 1;
        if (time >= 3 && other && other->state == 1) {
            if (angle > anglejambe) state = 2, other->state = 1;
            else other->state = 2;
        }
        if (sideways && other && angle > 45 && other->anglejambe < -45) state = 2, time = 0;
    }
}

void Jambe::inspect(engine::Inspector& in) {
    in.field("jambe2", jambe2);
    in.field("autrejambe", autrejambe);
    in.field("rb", rb);
    in.field("anglejambe", anglejambe);
    in.field("direction", direction);
    in.field("state", state);
    in.field("time", time);
    in.field("DirectionBras", DirectionBras);
    in.field("BrasMove", BrasMove);
    in.field("revSpeed", revSpeed);
    in.field("pied", pied);
    in.field("WeaponMoove", WeaponMoove);
    in.field("jambe1", jambe1);
    in.field("MaxSpeed", MaxSpeed);
    in.field("POWER", POWER);
    in.field("droitier", droitier);
}

}  // namespace game
