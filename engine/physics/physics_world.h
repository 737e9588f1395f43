#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/contact_index.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/slot_list.h"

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

    // --- registration, used by the components: O(1) each way, safe in the middle of a step or a
    // callback (removed entries leave holes that walks skip; the holes go at the next step).
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);
    void markJointsDirty() { jointsDirty_ = true; }
    void markOrderDirty() { orderDirty_ = true; }
    // A collider's effector or its usedByEffector flag changed.
    void markEffectorsDirty() { effectorsDirty_ = true; }
    b2Body* groundBody() { return ground_; }
    std::size_t bodyCount() const;
    std::size_t colliderCount() const { return colliders_.count(); }
    std::size_t jointCount() const { return joints_.count(); }

    // Contacts currently touching, in the order they began (for effectors and the debug drawing).
    struct Touch {
        b2Contact* contact = nullptr;  // null: a removed entry
        Collider2D* a = nullptr;       // lower serial
        Collider2D* b = nullptr;
        std::int64_t beganStep = 0;
        bool trigger = false;
        bool stays = false;     // a component on either side handles stays
        bool effector = false;  // either side drives an effector
        explicit operator bool() const { return contact != nullptr; }
    };
    template <class Fn>
    void forEachTouch(Fn fn) const {
        touches_.forEach(fn);
    }
    std::size_t touchCount() const { return touches_.count(); }

    // While a collider rebuilds its shapes (a scale change), its contacts carry over to the new
    // shapes instead of ending and beginning again; those not re-made by the next step end then.
    void carryContacts(Collider2D* c) { carrying_ = c; }

private:
    enum class Phase : std::uint8_t { Enter = 0, Stay = 1, Exit = 2 };
    struct Event {
        std::uint8_t batch;  // 0: happened between steps, 1: during this step
        Phase phase;
        bool trigger;
        // Weak: a collider destroyed before its events go out makes them read as gone.
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::uint64_t serialA, serialB;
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
    void addTouch(const Touch& t);
    void removeTouch(std::uint32_t slot);
    bool wantsStays(const Collider2D& c, bool trigger) const;
    bool drivesEffector(const Collider2D& c) const;
    void refreshTouchFlags();
    void compactRegistries();
    void preStep(float dt);
    void postStep();
    void dispatch();
    void deliverAll(std::vector<Event>& events, std::size_t from, std::size_t to);
    void deliver(const Event& e, bool sideA);
    void breakJoints(float dt);
    void sortBodies();
    template <class Fn>
    void forEachBody(Fn fn) {
        for (auto& depth : bodies_) depth.forEach(fn);
    }

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<SlotList<Rigidbody2D*>> bodies_;  // by hierarchy depth: parents before children
    std::vector<Rigidbody2D*> bodyScratch_;
    SlotList<Collider2D*> colliders_;
    SlotList<Joint2D*> joints_;
    SlotList<Touch> touches_;
    ContactIndex touchSlots_;  // contact -> slot in touches_
    std::vector<Event> pending_;
    std::vector<Event> dispatching_;
    std::vector<Event> stays_;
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
    std::size_t stayTouches_ = 0;  // touches with the flag set, and so for effectors
    std::size_t effectorTouches_ = 0;
    std::uint64_t staysSeen_ = 0;  // Component::stayHandlersAttached() when the flags were made
    bool inStep_ = false;
    bool jointsDirty_ = true;
    bool orderDirty_ = false;
    bool effectorsDirty_ = false;
    std::int64_t stepCount_ = 0;
    float lastDt_ = 0.02f;
    double* stepClock_ = nullptr;
};

}  // namespace engine
