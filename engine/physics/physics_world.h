#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;
class Effector2D;

// Owns the Box2D world of one engine and runs it as the engine's physics system: inside each
// physics step, after every component's fixedUpdate, it syncs moved transforms into bodies, applies
// kinematic moves and effectors, steps Box2D, writes the poses back, then dispatches contact and
// trigger callbacks in a fixed order and finally breaks overloaded joints.
//
// Create one after the Engine (it registers itself as a system and becomes current); it must go
// before the engine does, which a later declaration gives for free. Components built while no world
// exists stay inert.
class PhysicsWorld final : public EngineSystem,
                           private b2ContactFilter,
                           private b2ContactListener,
                           private b2DestructionListener {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();

    void fixedStep(float dt) override;
    // One world step outside the engine loop (benchmarks, tools).
    void step(float dt) { fixedStep(dt); }

    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }
    std::int64_t stepCount() const { return stepCount_; }
    float lastStepLength() const { return lastDt_; }

    // While set, the wall-clock seconds spent inside b2World::Step are added here, so a benchmark
    // can weigh the solver inside the very frames it times (null: not measured).
    void setStepClock(double* seconds) { stepClock_ = seconds; }

    // Re-filters every collider on these layers (matrix edits).
    void refilterLayers(std::uint32_t layerBits);

    // --- queries (see Physics2D)
    RaycastHit2D raycast(Vec2 from, Vec2 to, std::uint32_t mask) const;
    void raycastAll(Vec2 from, Vec2 to, std::uint32_t mask, std::vector<RaycastHit2D>& out) const;
    int overlapPoint(Vec2 p, std::uint32_t mask, std::span<Collider2D*> out) const;
    void overlapPointAll(Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out) const;
    void overlapCircleAll(Vec2 c, float r, std::uint32_t mask, std::vector<Collider2D*>& out) const;

    // --- registration, used by the components
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);
    void markJointsDirty() { jointsDirty_ = true; }
    void markOrderDirty() { orderDirty_ = true; }
    b2Body* groundBody() { return ground_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Joint2D*>& joints() const { return joints_; }

    // Contacts currently touching (for effectors, IsTouching and the debug drawing).
    struct Touch {
        b2Contact* contact;
        Collider2D* a;  // lower serial
        Collider2D* b;
        std::int64_t beganStep;
        bool trigger;
    };
    const std::vector<Touch>& touches() const { return touches_; }

    // While a collider rebuilds its shapes (a scale change), its contacts carry over to the new
    // shapes instead of ending and beginning again; those not re-made by the next step end then.
    void carryContacts(Collider2D* c) { carrying_ = c; }

private:
    enum class Phase : std::uint8_t { Enter = 0, Stay = 1, Exit = 2 };
    struct Event {
        std::uint8_t batch;  // 0: happened between steps, 1: during this step
        Phase phase;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        std::uint32_t seq;
        Vec2 relVelAB;  // a's point velocity minus b's
        Vec2 normalAB;  // from a towards b
        Vec2 points[2];
        float separations[2];
        int pointCount;
    };

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // A new event numbered in the order events happen; the caller fills in the contact.
    Event makeEvent(std::uint8_t batch, Phase phase, bool trigger, Collider2D* a, Collider2D* b);
    void record(Phase phase, b2Contact* contact, Collider2D* a, Collider2D* b, bool trigger);
    void snapshot(Event& e, b2Contact* contact, Collider2D* a) const;
    void preStep(float dt);
    void postStep();
    void dispatch();
    void deliver(const Event& e, bool sideA);
    void breakJoints(float dt);
    void sortBodies();

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;  // parents before children
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Touch> touches_;
    std::vector<Event> pending_;
    std::vector<Event> dispatching_;
    struct Carried {
        Collider2D* a;
        Collider2D* b;
        std::int64_t beganStep;
        std::int64_t expireAfter;
        bool trigger;
    };
    std::vector<Carried> carried_;
    Collider2D* carrying_ = nullptr;
    bool afterWorldStep_ = false;
    void expireCarried();
    std::uint32_t seq_ = 0;
    bool inStep_ = false;
    bool jointsDirty_ = true;
    bool orderDirty_ = true;
    std::int64_t stepCount_ = 0;
    float lastDt_ = 0.02f;
    double* stepClock_ = nullptr;
};

}  // namespace engine
