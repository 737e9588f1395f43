/*
 * Drives a platform through a three-state cycle counted in physics steps. buildHazard copies the
 * checked parameters onto the component, and the counters are reloaded from their Max fields by
 * reset() or when a state is entered. Travel goes through move(), which shifts either the
 * kinematic body or the transform. Nothing ties the two legs together: with legs of one step or
 * more, the platform ends a cycle where it began only if Moove1 × time1Max and Moove2 × time2Max
 * cancel out.
 */
#include "game/arena/movible_object.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

void MovibleObject::awake() { reset(); }
void MovibleObject::onEnable() { reset(); }

// Restarts the cycle at the pause but leaves the position alone, so a platform re-enabled in
// mid-leg runs its next cycle from where it stopped.
void MovibleObject::reset() {
    time1Actual = time1Max;
    time2Actual = time2Max;
    timePauseActual = timePauseMax;
    state = 3;
}

void MovibleObject::move(Vec2 speed) {
    // Speeds are in the platform's own axes, so a rotated platform travels along its rotated
    // direction. With a step length of 0.02 s, a speed of 2 gives 0.04 units.
    const Vec2 step = transform().transformDirection(speed * engine::Time::fixedDeltaTime());
    // A kinematic body travels through the solver, so whoever stands on it is carried along.
    auto* body = getComponent<engine::Rigidbody2D>();
    if (body && body->isKinematic() && body->isActiveAndEnabled()) body->movePosition(body->position() + step);
    else transform().translate(engine::Vec3{step, 0});
}

void MovibleObject::fixedUpdate() {
    switch (state) {
        case 1:
            // Counting and moving come before the test, so a leg of 3 counts 2, 1, 0 and moves
            // three times. A leg of 0 still moves once.
            time1Actual -= 1;
            move(Moove1);
            if (time1Actual <= 0) {
                state = 2;
                time2Actual = time2Max;
            }
            break;
        case 2:
            time2Actual -= 1;
            move(Moove2);
            if (time2Actual <= 0) {
                state = 3;
                timePauseActual = timePauseMax;
            }
            break;
        case 3:
            // A pause of 0 still costs one step. Legs of 50 and 50 with a pause of 25 make a cycle
            // of 125 steps.
            timePauseActual -= 1;
            if (timePauseActual <= 0) {
                state = 1;
                time1Actual = time1Max;
            }
            break;
        default: break;
    }
}

void MovibleObject::inspect(engine::Inspector& in) {
    in.field("Moove1", Moove1);
    in.field("time1Max", time1Max);
    in.field("time1Actual", time1Actual);
    in.field("Moove2", Moove2);
    in.field("time2Max", time2Max);
    in.field("time2Actual", time2Actual);
    in.field("timePauseMax", timePauseMax);
    in.field("timePauseActual", timePauseActual);
    in.field("state", state);
}

namespace {

struct Params {
    Vec2 size, moove1, moove2;
    int time1, time2, pause;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("MovibleObject");
    Params p{HazardKit::positiveSize(n, t),
             n.vec2("Moove1", t.vec2("Moove1")),
             n.vec2("Moove2", t.vec2("Moove2")),
             n.integer("time1Max", t.integer("time1Max")),
             n.integer("time2Max", t.integer("time2Max")),
             n.integer("timePauseMax", t.integer("timePauseMax"))};
    // The three lengths share one check, so the failure is reported under time1Max whichever of
    // them is negative.
    if (p.time1 < 0 || p.time2 < 0 || p.pause < 0) n.fail("time1Max", "and time2Max, timePauseMax must not be negative");
    return p;
}

// A steel girder with hazard-yellow caps and rivets, so it reads as machinery that moves.
engine::Sprite platformLook(Vec2 size) {
    engine::Sprite s;
    engine::SpritePart body = HazardKit::part(SpriteShape::RoundedBox, size, {}, Color::rgb(96, 104, 124));
    body.cornerRadius = 0.12f;
    s.add(body);
    s.add(HazardKit::detail(SpriteShape::Rectangle, {size.x - 0.1f, size.y * 0.3f}, {0, size.y * 0.32f},
                            Color::rgb(242, 190, 40)));
    // Rivets sit 0.8 apart from 0.5 inside the left edge: a width of 3 puts them at -1, -0.2 and
    // 0.6. A width of 0.8 or less gets none.
    for (float x = -size.x / 2 + 0.5f; x < size.x / 2 - 0.3f; x += 0.8f)
        s.add(HazardKit::detail(SpriteShape::Circle, {0.14f, 0.14f}, {x, -size.y * 0.12f}, Color::rgb(60, 64, 80)));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    slot.setLayer(ArenaBuilder::kMovingSceneryLayer);
    // The tag PropulseurPosition looks for, so a lifter overlapping this platform climbs out of it
    // as it does from the ground.
    slot.setTag("sol");
    slot.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize(p.size);
    box.setFriction(0.8f);
    HazardKit::addSprite(slot, platformLook(p.size), -8);
    auto& platform = slot.addComponent<MovibleObject>();
    platform.Moove1 = p.moove1;
    platform.Moove2 = p.moove2;
    platform.time1Max = p.time1;
    platform.time2Max = p.time2;
    platform.timePauseMax = p.pause;
}

}  // namespace

void MovibleObject::addToArenas() { ArenaBuilder::registerHazard("MovibleObject", &readParams, &buildHazard); }

}  // namespace game
