/*
 * Steps Box2D and turns its contact callbacks into component events. Bodies, colliders and joints
 * are kept in slot lists; fixedStep() compacts these, brings the Box2D side up to date, steps it,
 * then delivers events and breaks overloaded joints. The contact callbacks only maintain a table
 * of current touches and record events, because Box2D is locked while it steps; dispatch() calls
 * the components afterwards in a fixed order. The ray and overlap queries at the end ask Box2D
 * directly and filter what it reports by layer and trigger setting.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// The world constructed last is the current one; a destructor clears this only if it still points
// to its own world.
PhysicsWorld* gCurrentWorld = nullptr;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Shared by the ray and overlap callbacks below, so they agree on which colliders a mask lets
// through.
bool passes(const Collider2D* c, std::uint32_t mask) {
    if (!((mask >> c->layer()) & 1u)) return false;
    return !c->isTrigger() || Physics2D::settings().queriesHitTriggers;
}

// Room for the events of a busy duel step; beyond it the vectors grow once and keep the size.
constexpr std::size_t kEventReserve = 2048;

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine) {
    world_ = std::make_unique<b2World>(toB2(Physics2D::gravity()));
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    world_->SetDestructionListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
    touches_.reserve(kEventReserve);
    touchSlots_.reserve(kEventReserve);
    carried_.reserve(256);
    pending_.reserve(kEventReserve);
    dispatching_.reserve(kEventReserve);
    stays_.reserve(kEventReserve);
    // Four hierarchy depths to start with; addBody grows the list for deeper bodies.
    bodies_.resize(4);
    for (auto& depth : bodies_) depth.reserve(256);
    colliders_.reserve(512);
    joints_.reserve(256);
    // The baseline for postStep, which recomputes the stay flags once this counter has moved.
    staysSeen_ = Component::stayHandlersAttached();
    engine.addSystem(*this);
    gCurrentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world when the engine goes last: leave them inert, not dangling.
    forEachBody([](Rigidbody2D* rb) {
        rb->body_ = nullptr;
        rb->constraintJoint_ = nullptr;
        rb->world_ = nullptr;
        rb->colliders_.clear();
    });
    colliders_.forEach([](Collider2D* c) {
        c->fixtures_.clear();
        c->ownStatic_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
        c->touchCount_ = 0;
    });
    joints_.forEach([](Joint2D* j) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    });
    // With the listeners gone, tearing down the b2World cannot call back into this object or into
    // the components unlinked above.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    if (Engine::current() == engine_) engine_->removeSystem(*this);
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrentWorld; }

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    // The depth is stored so that removeBody finds the bucket the body was put in, even if its
    // parent has changed since. A body at depth 5 grows a list of four buckets to six.
    rb.depth_ = rb.depth();
    if (bodies_.size() <= static_cast<std::size_t>(rb.depth_)) bodies_.resize(static_cast<std::size_t>(rb.depth_) + 1);
    rb.slot_ = bodies_[static_cast<std::size_t>(rb.depth_)].add(&rb);
    jointsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    bodies_[static_cast<std::size_t>(rb.depth_)].remove(rb.slot_);
    jointsDirty_ = true;
}

std::size_t PhysicsWorld::bodyCount() const {
    std::size_t n = 0;
    for (const auto& depth : bodies_) n += depth.count();
    return n;
}

void PhysicsWorld::addCollider(Collider2D& c) { c.slot_ = colliders_.add(&c); }

void PhysicsWorld::removeCollider(Collider2D& c) {
    colliders_.remove(c.slot_);
    // Its shapes went first and ended its touches; this only guards a collider whose shapes
    // Box2D dropped without telling.
    if (c.touchCount_ > 0)
        for (std::size_t i = 0; i < touches_.size(); ++i)
            if (touches_[i] && (touches_[i].a == &c || touches_[i].b == &c)) removeTouch(static_cast<std::uint32_t>(i));
    // A carried touch would go on pointing to the collider, so it is dropped here, without an exit
    // event.
    std::erase_if(carried_, [&c](const Carried& t) { return t.a == &c || t.b == &c; });
    if (carrying_ == &c) carrying_ = nullptr;
}

void PhysicsWorld::addJoint(Joint2D& j) {
    j.slot_ = joints_.add(&j);
    jointsDirty_ = true;
}

void PhysicsWorld::removeJoint(Joint2D& j) { joints_.remove(j.slot_); }

// Bit n selects the colliders on layer n: 0x28 refilters layers 3 and 5. The matrix must already
// hold its new values, as ShouldCollide reads it when pairs are tested again.
void PhysicsWorld::refilterLayers(std::uint32_t bits) {
    colliders_.forEach([bits](Collider2D* c) {
        if ((bits >> c->layer()) & 1u) c->refilter();
    });
}

// Entries move, so the slot stored in each body, collider and joint, and the contact index for
// touches, must be rewritten with them. fixedStep does this before anything else, while none of
// its own loops is walking the lists by index; a move in mid-loop could make one skip entries.
void PhysicsWorld::compactRegistries() {
    for (auto& depth : bodies_) depth.compact([](Rigidbody2D* rb, std::uint32_t slot) { rb->slot_ = slot; });
    colliders_.compact([](Collider2D* c, std::uint32_t slot) { c->slot_ = slot; });
    joints_.compact([](Joint2D* j, std::uint32_t slot) { j->slot_ = slot; });
    touches_.compact([this](const Touch& t, std::uint32_t slot) { touchSlots_.update(t.contact, slot); });
}

// ---------------------------------------------------------------- touches

bool PhysicsWorld::wantsStays(const Collider2D& c, bool trigger) const {
    // Stays go to the collider's object and its body's object, like every contact callback.
    const Component::Hook hook = trigger ? Component::kTriggerStay : Component::kCollisionStay;
    auto any = [hook](const GameObject& o) {
        for (const auto& comp : o.components())
            if (comp->handles(hook)) return true;
        return false;
    };
    const Rigidbody2D* rb = c.attachedRigidbody();
    // The body's object is asked only when it is a different one, since the collider's own object
    // has just been checked.
    return any(c.gameObject()) || (rb && &rb->gameObject() != &c.gameObject() && any(rb->gameObject()));
}

bool PhysicsWorld::drivesEffector(const Collider2D& c) const { return c.usedByEffector() && c.effector(); }

// The flags are worked out once, when the touch begins, and the two counters hold how many stored
// touches have each flag set. While a counter is 0, the step skips the matching walk over the
// touches.
void PhysicsWorld::addTouch(const Touch& t) {
    Touch& stored = touches_[touches_.add(t)];
    stored.stays = wantsStays(*t.a, t.trigger) || wantsStays(*t.b, t.trigger);
    stored.effector = drivesEffector(*t.a) || drivesEffector(*t.b);
    stayTouches_ += stored.stays;
    effectorTouches_ += stored.effector;
    // New entries go to the end of the list, so the slot is the last index. It must be indexed
    // before EndContact can find the touch by its contact.
    touchSlots_.insert(t.contact, static_cast<std::uint32_t>(touches_.size() - 1));
    ++t.a->touchCount_;
    ++t.b->touchCount_;
}

void PhysicsWorld::removeTouch(std::uint32_t slot) {
    const Touch t = touches_[slot];
    touchSlots_.erase(t.contact);
    // The counters go down by the stored flags, not by freshly computed ones, so they give back
    // exactly what was added even if handlers or effectors have changed since.
    stayTouches_ -= t.stays;
    effectorTouches_ -= t.effector;
    --t.a->touchCount_;
    --t.b->touchCount_;
    touches_.remove(slot);
}

void PhysicsWorld::refreshTouchFlags() {
    // Rare (a stay handler attached, an effector switched): one walk over the touches.
    const bool stays = staysSeen_ != Component::stayHandlersAttached();
    staysSeen_ = Component::stayHandlersAttached();
    // A counter is zeroed only when its flag is recomputed below; zeroing the other one would lose
    // its count.
    if (stays) stayTouches_ = 0;
    if (effectorsDirty_) effectorTouches_ = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (!t) continue;
        if (stays) {
            t.stays = wantsStays(*t.a, t.trigger) || wantsStays(*t.b, t.trigger);
            stayTouches_ += t.stays;
        }
        if (effectorsDirty_) {
            t.effector = drivesEffector(*t.a) || drivesEffector(*t.b);
            effectorTouches_ += t.effector;
        }
    }
    effectorsDirty_ = false;
}

// ---------------------------------------------------------------- Box2D callbacks

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = Collider2D::fromFixture(fa);
    const Collider2D* b = Collider2D::fromFixture(fb);
    // Fixtures without a collider never make contact.
    if (!a || !b) return false;
    // An effector with a collider mask decides alone which layers meet its colliders.
    auto maskOf = [](const Collider2D* c) -> const Effector2D* {
        if (!c->usedByEffector() || !c->effector() || !c->effector()->useColliderMask()) return nullptr;
        return c->effector();
    };
    const Effector2D* ea = maskOf(a);
    const Effector2D* eb = maskOf(b);
    // Once either side has a mask, the layer matrix is not asked: if only a has one and it accepts
    // b's layer, the pair collides even where the matrix says no. With masks on both sides, each
    // must accept the other's layer.
    if (ea || eb) return (!ea || ea->acceptsLayer(b->layer())) && (!eb || eb->acceptsLayer(a->layer()));
    return Physics2D::layersCollide(a->layer(), b->layer());
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* ca = Collider2D::fromFixture(contact->GetFixtureA());
    Collider2D* cb = Collider2D::fromFixture(contact->GetFixtureB());
    if (!ca || !cb) return;
    // The collider created first is always a, whichever fixture Box2D lists first. The carried
    // lookup below and the sort in dispatch() rely on this.
    if (cb->serial() < ca->serial()) std::swap(ca, cb);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Touch t;
    t.contact = contact;
    t.a = ca;
    t.b = cb;
    t.beganStep = stepCount_;
    t.trigger = trigger;
    // A touch that ended while its collider was being carried resumes here if pair and kind match.
    // It keeps its first step and records no enter, so components see one unbroken touch.
    for (auto it = carried_.begin(); it != carried_.end(); ++it) {
        if (it->a != ca || it->b != cb || it->trigger != trigger) continue;
        t.beganStep = it->beganStep;  // the same touch, new shapes
        carried_.erase(it);
        addTouch(t);
        return;
    }
    addTouch(t);
    record(Phase::Enter, contact, ca, cb, trigger);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    const std::uint32_t slot = touchSlots_.find(contact);
    // Contacts that BeginContact turned away were never indexed and end without an event.
    if (slot == ContactIndex::kNone) return;
    const Touch t = touches_[slot];
    removeTouch(slot);
    if (carrying_ && (t.a == carrying_ || t.b == carrying_)) {
        // Pairs of one collider differ in their other side, so a carried pair is unique.
        carried_.push_back({t.a, t.b, t.beganStep, afterWorldStep_ ? stepCount_ + 1 : stepCount_, t.trigger});
        return;
    }
    // Touches that end inside the world step are always reported; the setting only silences those
    // that end outside it, such as when a collider is disabled.
    if (!Physics2D::settings().callbacksOnDisable && !inStep_) return;
    record(Phase::Exit, contact, t.a, t.b, t.trigger);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // A body went and took its joints with it.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    // A body's constraint joint is not a Joint2D, so it is looked up from the body side. The
    // ground body is created without user data, hence the null test.
    for (b2Body* body : {joint->GetBodyA(), joint->GetBodyB()})
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer); rb && rb->constraintJoint_ == joint)
            rb->constraintJoint_ = nullptr;
    jointsDirty_ = true;
}

// Box2D calls this for fixtures destroyed along with their body; the collider must forget the
// pointer, which is about to dangle.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = Collider2D::fromFixture(fixture)) std::erase(c->fixtures_, fixture);
}

PhysicsWorld::Event PhysicsWorld::makeEvent(std::uint8_t batch, Phase phase, bool trigger, Collider2D* a, Collider2D* b) {
    Event e{};
    e.batch = batch;
    e.phase = phase;
    e.trigger = trigger;
    e.a.reset(a);
    e.b.reset(b);
    // The serials are copied so that events can still be sorted after a collider is gone. The
    // sequence number keeps the order of recording.
    e.serialA = a->serial();
    e.serialB = b->serial();
    e.seq = seq_++;
    return e;
}

void PhysicsWorld::record(Phase phase, b2Contact* contact, Collider2D* a, Collider2D* b, bool trigger) {
    // Batch 1 marks events from inside the world step, batch 0 those from between steps;
    // dispatch() sends batch 0 first.
    Event e = makeEvent(inStep_ ? 1 : 0, phase, trigger, a, b);
    if (phase == Phase::Exit) {
        // An exit has no contact points; the relative velocity is the bodies' own.
        const b2Body* ba = contact->GetFixtureA()->GetBody();
        const b2Body* bb = contact->GetFixtureB()->GetBody();
        // Fixture A may belong to b, as a and b are ordered by age. The swap keeps the velocity as
        // a's minus b's.
        if (Collider2D::fromFixture(contact->GetFixtureA()) != a) std::swap(ba, bb);
        e.relVelAB = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    } else {
        snapshot(e, contact, a);
    }
    pending_.push_back(std::move(e));
}

// Copies the contact's data into the event, since the contact may have changed or gone by the time
// it is delivered. Values are stored from a's view: when Box2D's fixture A belongs to b, the
// bodies are exchanged and the normal is negated, so that normalAB points from a to b.
void PhysicsWorld::snapshot(Event& e, b2Contact* contact, Collider2D* a) const {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    const bool flipped = Collider2D::fromFixture(fa) != a;
    const b2Body* ba = flipped ? fb->GetBody() : fa->GetBody();
    const b2Body* bb = flipped ? fa->GetBody() : fb->GetBody();
    e.pointCount = 0;
    if (!e.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        e.normalAB = flipped ? -fromB2(wm.normal) : fromB2(wm.normal);
        for (int i = 0; i < n; ++i) {
            e.points[i] = fromB2(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
        e.pointCount = n;
        const b2Vec2 p = wm.points[0];
        // Velocities are taken at the first contact point, so the spin of the bodies counts too.
        // Without points, the plain linear velocities below have to do.
        e.relVelAB = fromB2(ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p));
    } else {
        e.relVelAB = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::sortBodies() {
    // A parent changed somewhere: every body below it moved to another depth.
    bodyScratch_.clear();
    // The bodies are gathered first because addBody refills the very buckets being emptied. It
    // also marks the joints dirty, so preStep must sort before it checks that flag.
    forEachBody([this](Rigidbody2D* rb) { bodyScratch_.push_back(rb); });
    for (auto& depth : bodies_) depth.clear();
    for (Rigidbody2D* rb : bodyScratch_) addBody(*rb);
    orderDirty_ = false;
}

void PhysicsWorld::preStep(float dt) {
    world_->SetGravity(toB2(Physics2D::gravity()));
    if (orderDirty_) sortBodies();
    // Buckets are walked by depth, so a parent body is handled before the bodies below it. The
    // colliders check their transforms after the bodies have been prepared.
    forEachBody([dt](Rigidbody2D* rb) { rb->preStep(dt); });
    colliders_.forEach([](Collider2D* c) { c->checkTransform(); });
    if (jointsDirty_) {
        // Cleared before the loop, so a refresh that marks the joints dirty again is not lost but
        // handled in the next step.
        jointsDirty_ = false;
        joints_.forEach([](Joint2D* j) { j->refresh(); });
    }
    if (effectorsDirty_) refreshTouchFlags();
    if (effectorTouches_ == 0) return;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // A copy, so it stays valid if applyTo changes the touch list.
        const Touch t = touches_[i];
        if (!t || !t.effector) continue;
        // Both colliders can carry an effector; each active one is applied to the opposite
        // collider.
        for (int side = 0; side < 2; ++side) {
            Collider2D* own = side ? t.b : t.a;
            Collider2D* target = side ? t.a : t.b;
            Effector2D* e = own->effector();
            if (own->usedByEffector() && e && e->isActiveAndEnabled()) e->applyTo(*own, *target, dt);
        }
    }
}

void PhysicsWorld::fixedStep(float dt) {
    // The negated test also turns away NaN. breakJoints divides by dt, so zero must not get
    // through.
    if (!(dt > 0)) return;
    lastDt_ = dt;
    compactRegistries();
    preStep(dt);
    const auto& s = Physics2D::settings();
    // Set only around the world step, so that record() can tell the events of the step from those
    // caused by components before or after it.
    inStep_ = true;
    applySolverSettings(s);
    // The clock is read only when a counter is attached; it adds up the seconds spent in Box2D's
    // step alone.
    const auto started = stepClock_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    world_->Step(dt, s.velocityIterations, s.positionIterations);
    if (stepClock_) *stepClock_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    inStep_ = false;
    // From here to the end of the step, a touch that is carried must wait for the next world step,
    // as this one can no longer renew it.
    afterWorldStep_ = true;
    postStep();
    // Must come before dispatch(), so that the exits of carried touches that were not renewed go
    // out in this step.
    expireCarried();
    dispatch();
    breakJoints(dt);
    afterWorldStep_ = false;
    ++stepCount_;
}

void PhysicsWorld::postStep() {
    forEachBody([](Rigidbody2D* rb) { rb->postStep(); });
    if (staysSeen_ != Component::stayHandlersAttached()) refreshTouchFlags();
    // Stays, in the order the touches began, for the pairs with a stay handler on either side:
    // contacts that were already touching before this step. Sleeping pairs stay silent.
    if (stayTouches_ == 0) return;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        // A touch that began in step 5 sends its enter in step 5 and its first stay in step 6. A
        // carried touch keeps its old step, so its stays go on without a gap.
        if (!t || !t.stays || t.beganStep >= stepCount_) continue;
        // One awake body is enough to keep the stays coming.
        if (!t.contact->GetFixtureA()->GetBody()->IsAwake() && !t.contact->GetFixtureB()->GetBody()->IsAwake()) continue;
        Event e = makeEvent(1, Phase::Stay, t.trigger, t.a, t.b);
        snapshot(e, t.contact, t.a);
        stays_.push_back(std::move(e));
    }
}

void PhysicsWorld::expireCarried() {
    for (std::size_t i = 0; i < carried_.size();) {
        const Carried c = carried_[i];
        // An entry with expireAfter 8 is kept in step 7 and ends in step 8, unless BeginContact
        // has taken it out by then.
        if (c.expireAfter > stepCount_) {
            ++i;
            continue;
        }
        carried_.erase(carried_.begin() + static_cast<long>(i));
        Event e = makeEvent(1, Phase::Exit, c.trigger, c.a, c.b);
        // The contact no longer exists, so the velocities come from the rigidbodies; a collider
        // without one counts as standing still.
        auto vel = [](const Collider2D* x) { return x->attachedRigidbody() ? x->attachedRigidbody()->velocity() : Vec2{}; };
        e.relVelAB = vel(c.a) - vel(c.b);
        pending_.push_back(std::move(e));
    }
}

void PhysicsWorld::dispatch() {
    // A fixed order that does not depend on Box2D's internals: between-step events first in the
    // order they happened, then this step's enters, its stays in the order the touches began, and
    // its exits; enters and exits by the creation order of the two colliders. Only the enters and
    // exits (few) are sorted.
    std::sort(pending_.begin(), pending_.end(), [](const Event& x, const Event& y) {
        if (x.batch != y.batch) return x.batch < y.batch;
        if (x.batch == 0) return x.seq < y.seq;
        if (x.phase != y.phase) return x.phase < y.phase;
        if (x.serialA != y.serialA) return x.serialA < y.serialA;
        if (x.serialB != y.serialB) return x.serialB < y.serialB;
        return x.seq < y.seq;
    });
    const auto firstExit = std::find_if(pending_.begin(), pending_.end(),
                                        [](const Event& e) { return e.batch == 1 && e.phase == Phase::Exit; });
    // Batch 1 exits sort last, so this index splits the list in two and the stays fit in between.
    // Without such exits it equals the size, and the last call delivers nothing.
    const std::size_t exitsFrom = static_cast<std::size_t>(firstExit - pending_.begin());
    // Callbacks may record new events into pending_ while dispatching_ is being read. Swapping
    // keeps the two apart and lets both vectors reuse their memory.
    dispatching_.swap(pending_);
    pending_.clear();
    deliverAll(dispatching_, 0, exitsFrom);
    deliverAll(stays_, 0, stays_.size());
    deliverAll(dispatching_, exitsFrom, dispatching_.size());
    dispatching_.clear();
    stays_.clear();
    // Exits caused by the callbacks themselves (a collider switched off) go out in the same step,
    // while the objects still exist; a few rounds settle any chain of them.
    for (int round = 0; round < 4 && !pending_.empty(); ++round) {
        dispatching_.swap(pending_);
        pending_.clear();
        deliverAll(dispatching_, 0, dispatching_.size());
        dispatching_.clear();
    }
    seq_ = 0;
}

void PhysicsWorld::deliverAll(std::vector<Event>& events, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        // Both sides of a pair hear of an event before the next one is sent.
        deliver(events[i], true);
        deliver(events[i], false);
    }
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
    // Either side destroyed since: the event is void.
    Collider2D* me = sideA ? e.a.get() : e.b.get();
    Collider2D* other = sideA ? e.b.get() : e.a.get();
    if (!me || !other) return;
    // The other side may be marked for destruction: it still exists until the end of the frame.
    if (me->isDestroyPending()) return;
    GameObject& mine = me->gameObject();
    if (!mine.activeInHierarchy()) return;

    // Indexed by trigger and phase, so the Phase values must keep the order Enter, Stay, Exit.
    static constexpr Component::Hook kHooks[2][3] = {
        {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit},
        {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit}};
    const Component::Hook hook = kHooks[e.trigger][static_cast<int>(e.phase)];
    Collision2D col;
    if (!e.trigger) {
        col.collider = other;
        col.otherCollider = me;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = me->attachedRigidbody();
        col.gameObject = &other->gameObject();
        // Each side gets the values from its own view. Box a falls at (0, -5) onto a resting floor
        // b, with normalAB (0, -1): a receives velocity (0, -5) and normal (0, 1), b receives (0,
        // 5) and (0, -1).
        col.relativeVelocity = sideA ? e.relVelAB : -e.relVelAB;
        col.contactCount = e.pointCount;
        const Vec2 normal = sideA ? -e.normalAB : e.normalAB;
        for (int i = 0; i < e.pointCount; ++i) col.points[i] = {e.points[i], normal, e.separations[i]};
    }
    auto callAll = [&](GameObject& target) {
        // Sent to disabled components too, so a contact can switch a behaviour back on; only to
        // those whose type handles it.
        for (std::size_t i = 0; i < target.components().size(); ++i) {
            Component* c = target.components()[i].get();
            if (!c->handles(hook) || c->isDestroyPending()) continue;
            switch (hook) {
                case Component::kCollisionEnter: c->onCollisionEnter2D(col); break;
                case Component::kCollisionStay: c->onCollisionStay2D(col); break;
                case Component::kCollisionExit: c->onCollisionExit2D(col); break;
                case Component::kTriggerEnter: c->onTriggerEnter2D(*other); break;
                case Component::kTriggerStay: c->onTriggerStay2D(*other); break;
                default: c->onTriggerExit2D(*other); break;
            }
        }
    };
    callAll(mine);
    // Read after the first round of callbacks, which may have changed the body. An object holding
    // both collider and body is called only once.
    Rigidbody2D* rb = me->attachedRigidbody();
    if (rb && &rb->gameObject() != &mine && !rb->isDestroyPending() && rb->gameObject().activeInHierarchy())
        callAll(rb->gameObject());
}

// Runs after dispatch(), so contact callbacks come before joint breaks. Box2D turns a joint's
// impulse into a force by multiplying with 1/dt: at dt 0.02, an impulse of 3 reads as 150 and
// breaks a joint whose limit is 100.
void PhysicsWorld::breakJoints(float dt) {
    const float invDt = 1.0f / dt;
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        if (!j) continue;
        j->invDt_ = invDt;
        if (!j->joint_ || j->broken_) continue;
        // Unbreakable joints skip the force calculation. If only one limit is infinite, the other
        // decides alone.
        if (j->breakForce_ == kInfinity && j->breakTorque_ == kInfinity) continue;
        const float force = j->joint_->GetReactionForce(invDt).Length();
        const float torque = std::abs(j->joint_->GetReactionTorque(invDt));
        // A load exactly at the limit still holds.
        if (force <= j->breakForce_ && torque <= j->breakTorque_) continue;
        // Marked before the callbacks run, so the joint cannot break a second time while it waits
        // to be destroyed.
        j->broken_ = true;
        j->destroyJoint();
        GameObject& owner = j->gameObject();
        for (std::size_t k = 0; k < owner.components().size(); ++k) {
            Component* c = owner.components()[k].get();
            if (c->handles(Component::kJointBreak) && !c->isDestroyPending()) c->onJointBreak2D(*j);
        }
        j->scene().destroy(*j);
    }
}

// ---------------------------------------------------------------- queries

namespace {

struct ClosestRay final : b2RayCastCallback {
    std::uint32_t mask;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = Collider2D::fromFixture(f);
        // Returning -1 makes Box2D ignore this fixture and carry on with the ray at its present
        // length.
        if (!c || !passes(c, mask)) return -1;
        hit.collider = c;
        hit.point = fromB2(p);
        hit.normal = fromB2(n);
        hit.fraction = fraction;
        // Returning the fraction cuts the ray at this hit, so later reports can only be closer and
        // the last one stored is the nearest.
        return fraction;
    }
};

struct AllRay final : b2RayCastCallback {
    std::uint32_t mask;
    std::vector<RaycastHit2D>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = Collider2D::fromFixture(f);
        if (!c || !passes(c, mask)) return -1;
        RaycastHit2D h;
        h.collider = c;
        h.point = fromB2(p);
        h.normal = fromB2(n);
        h.fraction = fraction;
        out->push_back(h);
        // Returning 1 leaves the ray at full length, so hits arrive in no useful order and are
        // sorted afterwards.
        return 1;
    }
};

// Collects distinct colliders into a bounded buffer, ordered by creation for a stable answer.
struct Gather {
    std::array<Collider2D*, 128> found{};
    int count = 0;
    void add(Collider2D* c) {
        // A collider with several fixtures is reported for each of them but kept once. When the
        // buffer is full, further colliders are dropped in the order Box2D reports them, whatever
        // their age.
        for (int i = 0; i < count; ++i)
            if (found[i] == c) return;
        if (count < static_cast<int>(found.size())) found[count++] = c;
    }
    void sort() {
        std::sort(found.begin(), found.begin() + count,
                  [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); });
    }
};

struct PointQuery final : b2QueryCallback {
    b2Vec2 p;
    std::uint32_t mask;
    Gather* gather;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = Collider2D::fromFixture(f);
        // Box2D reports fixtures whose bounding boxes overlap, so the exact test is still needed.
        // Edge and chain shapes have no inside and never pass it.
        if (c && passes(c, mask) && f->TestPoint(p)) gather->add(c);
        return true;
    }
};

struct CircleQuery final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    std::uint32_t mask;
    Gather* gather;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = Collider2D::fromFixture(f);
        if (!c || !passes(c, mask)) return true;
        const b2Shape* shape = f->GetShape();
        // A chain has one child per segment; a single overlapping child is enough to count the
        // collider.
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, shape, child, xf, f->GetBody()->GetTransform())) {
                gather->add(c);
                break;
            }
        return true;
    }
};

// The fraction is relative to the whole ray: on a ray of length 10, a fraction of 0.25 gives
// distance 2.5.
void finishHit(RaycastHit2D& h, Vec2 from, Vec2 to) {
    h.rigidbody = h.collider->attachedRigidbody();
    h.distance = (to - from).length() * h.fraction;
}

}  // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 from, Vec2 to, std::uint32_t mask) const {
    const Vec2 d = to - from;
    // Box2D's ray cast does not report a circle or polygon that the ray starts inside, so the
    // start point is tested separately. Such a hit keeps distance and fraction 0, and its normal
    // points back against the ray.
    if (Physics2D::settings().queriesStartInColliders) {
        Collider2D* inside[1] = {nullptr};
        if (overlapPoint(from, mask, inside) > 0) {
            RaycastHit2D h;
            h.collider = inside[0];
            h.rigidbody = inside[0]->attachedRigidbody();
            h.point = from;
            h.normal = -d.normalized();
            return h;
        }
    }
    // Box2D needs a ray with some length; below about 1e-6 units there is nothing to cast. The
    // test comes after the start check, so a zero-length line can still report the collider it
    // lies in.
    if (d.sqrLength() < 1e-12f) return {};
    ClosestRay cb;
    cb.mask = mask;
    world_->RayCast(&cb, toB2(from), toB2(to));
    if (cb.hit) finishHit(cb.hit, from, to);
    return cb.hit;
}

// Expects an empty list: the sort and finishHit cover all of out, so older entries would be mixed
// in and measured against this ray.
void PhysicsWorld::raycastAll(Vec2 from, Vec2 to, std::uint32_t mask, std::vector<RaycastHit2D>& out) const {
    if ((to - from).sqrLength() < 1e-12f) return;
    AllRay cb;
    cb.mask = mask;
    cb.out = &out;
    world_->RayCast(&cb, toB2(from), toB2(to));
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        // Hits at the same fraction are ordered by collider age, so ties come out the same each
        // time.
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->serial() < y.collider->serial();
    });
    for (auto& h : out) finishHit(h, from, to);
}

int PhysicsWorld::overlapPoint(Vec2 p, std::uint32_t mask, std::span<Collider2D*> out) const {
    Gather g;
    PointQuery q;
    q.p = toB2(p);
    q.mask = mask;
    q.gather = &g;
    b2AABB box;
    // A tiny box around the point finds the candidates; TestPoint then decides with the exact
    // point.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    g.sort();
    // The sort comes before the cut, so a short buffer gets the oldest of the colliders gathered:
    // three found with room for one returns the first created.
    const int n = std::min<int>(g.count, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) out[i] = g.found[i];
    return n;
}

void PhysicsWorld::overlapPointAll(Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out) const {
    // The same size as Gather's buffer, so nothing more is lost here.
    std::array<Collider2D*, 128> buf{};
    const int n = overlapPoint(p, mask, buf);
    out.assign(buf.begin(), buf.begin() + n);
}

void PhysicsWorld::overlapCircleAll(Vec2 c, float r, std::uint32_t mask, std::vector<Collider2D*>& out) const {
    Gather g;
    CircleQuery q;
    q.circle.m_radius = std::max(r, 0.0f);
    q.circle.m_p.SetZero();
    // The circle sits at its shape's origin and the transform moves it to c, so the centre is not
    // counted twice.
    q.xf.Set(toB2(c), 0);
    q.mask = mask;
    q.gather = &g;
    b2AABB box;
    box.lowerBound = toB2(c) - b2Vec2(r, r);
    box.upperBound = toB2(c) + b2Vec2(r, r);
    world_->QueryAABB(&q, box);
    g.sort();
    out.assign(g.found.begin(), g.found.begin() + g.count);
}

}  // namespace engine
