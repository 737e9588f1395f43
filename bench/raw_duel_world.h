/*
 * Keeps the duel's figures apart from the world built on them: the part table, arena boxes, sides
 * and hand path create no bodies, so another builder can read them and set up the same fight.
 * RawDuel turns them into a b2World, static boxes first and then each fighter whole, and step()
 * steers both hands before it advances the world. The motion follows from a step counter alone,
 * with no clock or random number in it.
 */
#pragma once
// The duel's physics world on the raw Box2D API alone (no engine header), so the same world can be
// built against any Box2D: two ragdolls of 14 bodies (one a kinematic hand steered every step) each
// holding a weapon body, forty static boxes; 0.02 s steps, 8 velocity and 3 position iterations.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rawduel {

// Step length in seconds; the hand path and the hand velocity both use it, so they stay in
// agreement with the world's step.
inline constexpr float kDt = 0.02f;
inline constexpr int kWarmUp = 300;

// One body of a ragdoll and the hinge to its parent. Figures are for a fighter facing right and
// centred on x = 0; the builders multiply x and the limits by facing() and then add sideX().
struct Part {
    const char* name;
    float x, y;      // centre, for a fighter facing right
    float w, h;      // box size; h == 0: circle of radius w
    // Index into kBody. A parent has to stand before its children, because RawDuel joins each part
    // as soon as it is created.
    int parent;      // -1: none
    float ax, ay;    // joint anchor (world, facing right)
    float lower, upper;  // hinge limits in degrees (equal: none)
    bool kinematic;
};

// Hand first: the forearm hangs from it.
inline constexpr Part kBody[] = {
    {"bout", 1.05f, 1.75f, 0.1f, 0, -1, 0, 0, 0, 0, true},
    {"Corps", 0, 1.6f, 0.4f, 0.6f, -1, 0, 0, 0, 0, false},
    {"Corps 2", 0, 1.05f, 0.35f, 0.5f, 1, 0, 1.3f, -20, 20, false},
    {"Tete", 0, 2.15f, 0.25f, 0, 1, 0, 1.9f, -30, 30, false},
    {"bras", 0.3f, 1.75f, 0.5f, 0.14f, 1, 0.1f, 1.8f, -150, 150, false},
    {"avantBras", 0.75f, 1.75f, 0.5f, 0.12f, 4, 0.55f, 1.75f, -140, 0, false},
    {"bras 2", -0.3f, 1.75f, 0.5f, 0.14f, 1, -0.1f, 1.8f, -150, 150, false},
    {"avantBras 2", -0.75f, 1.75f, 0.5f, 0.12f, 6, -0.55f, 1.75f, 0, 140, false},
    {"jambe", -0.1f, 0.6f, 0.14f, 0.5f, 2, -0.1f, 0.85f, -90, 90, false},
    {"tibia", -0.1f, 0.17f, 0.12f, 0.36f, 8, -0.1f, 0.35f, -40, 40, false},
    {"pied", -0.05f, 0.0f, 0.25f, 0.08f, 9, -0.1f, 0.02f, -20, 20, false},
    {"jambe 2", 0.1f, 0.6f, 0.14f, 0.5f, 2, 0.1f, 0.85f, -90, 90, false},
    {"tibia 2", 0.1f, 0.17f, 0.12f, 0.36f, 11, 0.1f, 0.35f, -40, 40, false},
    {"pied 2", 0.15f, 0.0f, 0.25f, 0.08f, 12, 0.1f, 0.02f, -20, 20, false},
};
inline constexpr int kParts = sizeof(kBody) / sizeof(kBody[0]);
// The builders pick out parts by position, 0 for the hand and 5 for the forearm, so a reordered
// table needs those indices changed too, which this check on the count does not notice.
static_assert(kParts == 14);

struct StaticBox {
    float x, y, w, h;
};
inline std::vector<StaticBox> arena() {
    std::vector<StaticBox> out{{0, -0.6f, 60, 1}};
    // The floor is already in the list, so i runs from 0 to 38. As 7 and 39 share no factor, each
    // block gets a column of its own between -19 and 19: i = 6 gives 42 % 39 = 3, so x = -16, with
    // y = 3 + 30 % 8 = 9 and width 1.5.
    for (int i = 0; out.size() < 40; ++i) {
        const float x = -19.0f + static_cast<float>((i * 7) % 39);
        const float y = 3.0f + static_cast<float>((i * 5) % 8);
        out.push_back({x, y, 1.5f + static_cast<float>(i % 3), 0.4f});
    }
    return out;
}

inline float sideX(int fighter) { return fighter == 0 ? -1.4f : 1.4f; }
inline float facing(int fighter) { return fighter == 0 ? 1.0f : -1.0f; }

// Where each hand is steered at step n: a figure that keeps both bodies swinging into each other.
inline b2Vec2 handTarget(int fighter, long n, b2Vec2 start) {
    // The fighter number shifts the sideways swing by one radian, so the two hands are not mirror
    // images. At n = 0 the first hand's target is already 1.2 above its start, since the cosine
    // begins at 1.
    const float t = static_cast<float>(n) * kDt;
    return {start.x + std::sin(t * 1.7f + fighter) * 1.6f * facing(fighter), start.y + std::cos(t * 1.1f) * 1.2f};
}

struct RawDuel {
    b2World world{b2Vec2(0, -9.81f)};
    // Owned by the world and valid as long as it is.
    b2Body* hands[2]{};
    b2Vec2 handStart[2]{};
    long n = 0;

    RawDuel() {
        for (const StaticBox& s : arena()) {
            b2BodyDef d;
            d.position.Set(s.x, s.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape p;
            p.SetAsBox(s.w / 2, s.h / 2);
            // A b2BodyDef is static by default, so the density has no effect on the motion here.
            b->CreateFixture(&p, 1);
        }
        for (int f = 0; f < 2; ++f) buildFighter(f);
    }

    void buildFighter(int f) {
        const float ox = sideX(f), dir = facing(f);
        // The bits match the engine duel's layers: 0x0100 is bit 8, 0x0200 bit 9, 0x0800 bit 11
        // and 0x1000 bit 12.
        const uint16 own = f == 0 ? 0x0100 : 0x0800, weapon = f == 0 ? 0x0200 : 0x1000;
        const uint16 everything = 0xFFFF;
        b2Body* bodies[kParts]{};
        for (int i = 0; i < kParts; ++i) {
            const Part& p = kBody[i];
            b2BodyDef d;
            d.type = p.kinematic ? b2_kinematicBody : b2_dynamicBody;
            d.position.Set(ox + p.x * dir, p.y);
            d.angularDamping = 0.05f;
            bodies[i] = world.CreateBody(&d);
            b2FixtureDef fd;
            b2PolygonShape box;
            b2CircleShape circle;
            if (p.h == 0) {
                circle.m_radius = p.w;
                fd.shape = &circle;
            } else {
                box.SetAsBox(p.w / 2, p.h / 2);
                fd.shape = &box;
            }
            fd.density = 1;
            fd.friction = 0.4f;
            fd.filter.categoryBits = own;
            // Box2D needs each fixture's mask to accept the other's category. The first fighter's
            // mask comes to 0xFCFF: it lacks its own two bits but keeps the opponent's and the
            // arena's.
            fd.filter.maskBits = static_cast<uint16>(everything & ~own & ~weapon);
            bodies[i]->CreateFixture(&fd);
            if (!p.kinematic) {
                b2MassData md;
                bodies[i]->GetMassData(&md);
                const float c2 = b2Dot(md.center, md.center);
                // GetMassData gives the inertia about the body's origin, so the centre's share is
                // taken off before scaling and added back for mass 1. The 0.4 by 0.6 torso has
                // mass 0.24 and inertia 0.0104, which becomes about 0.0433.
                const float centred = (md.I - md.mass * c2) / md.mass;  // the engine's mass-1 scaling
                md.mass = 1;
                md.I = centred + c2;
                bodies[i]->SetMassData(&md);
            }
            if (p.parent >= 0) {
                b2RevoluteJointDef j;
                j.bodyA = bodies[i];
                j.bodyB = bodies[p.parent];
                // Both anchors come from one world point, so the joint starts closed and does not
                // pull the parts together on the first step.
                j.localAnchorA = bodies[i]->GetLocalPoint(b2Vec2(ox + p.ax * dir, p.ay));
                j.localAnchorB = bodies[p.parent]->GetLocalPoint(b2Vec2(ox + p.ax * dir, p.ay));
                j.enableLimit = p.lower != p.upper;
                // Facing left flips the signs and with them the order: the forearm's -140 to 0
                // becomes 0 to 140, so min and max sort the limits again before they are turned
                // into radians.
                j.lowerAngle = std::min(p.lower * dir, p.upper * dir) * b2_pi / 180;
                j.upperAngle = std::max(p.lower * dir, p.upper * dir) * b2_pi / 180;
                world.CreateJoint(&j);
            }
        }
        // The forearm hangs from the hand.
        b2RevoluteJointDef grip;
        const b2Vec2 handPos = bodies[0]->GetPosition();
        grip.bodyA = bodies[5];
        grip.bodyB = bodies[0];
        grip.localAnchorA = bodies[5]->GetLocalPoint(handPos);
        // The hand's own centre, the same point as the forearm's anchor above.
        grip.localAnchorB.SetZero();
        world.CreateJoint(&grip);
        // The weapon on the hand.
        b2BodyDef wd;
        wd.type = b2_dynamicBody;
        wd.position.Set(handPos.x, handPos.y + 0.6f);
        wd.angularDamping = 0.05f;
        b2Body* w = world.CreateBody(&wd);
        b2PolygonShape blade;
        blade.SetAsBox(0.05f, 0.6f);
        b2FixtureDef fd;
        fd.shape = &blade;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.filter.categoryBits = weapon;
        fd.filter.maskBits = static_cast<uint16>(everything & ~own & ~weapon);
        w->CreateFixture(&fd);
        b2MassData md;
        w->GetMassData(&md);
        // The inertia must be divided before the mass is overwritten with 1. No centre term is
        // needed, as the blade is centred on its body.
        md.I = md.I / md.mass;
        md.mass = 1;
        w->SetMassData(&md);
        b2RevoluteJointDef hold;
        hold.bodyA = w;
        hold.bodyB = bodies[0];
        hold.localAnchorA = w->GetLocalPoint(handPos);
        hold.localAnchorB.SetZero();
        world.CreateJoint(&hold);
        hands[f] = bodies[0];
        handStart[f] = handPos;
    }

    void step() {
        for (int f = 0; f < 2; ++f) {
            const b2Vec2 target = handTarget(f, n, handStart[f]);
            // The speed that covers the remaining distance in exactly one step: 0.1 away gives 5
            // units per second.
            hands[f]->SetLinearVelocity((1.0f / kDt) * (target - hands[f]->GetPosition()));
        }
        world.Step(kDt, 8, 3);
        // Leaves the hands at rest between steps; the next step works out a new velocity from
        // where they then are.
        for (auto* h : hands) h->SetLinearVelocity(b2Vec2_zero);
        ++n;
    }
};

}  // namespace rawduel
