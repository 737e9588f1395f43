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

PhysicsWorld* gCurrentWorld = nullptr;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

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
    carried_.reserve(256);
    pending_.reserve(kEventReserve);
    dispatching_.reserve(kEventReserve);
    bodies_.reserve(256);
    colliders_.reserve(512);
    joints_.reserve(256);
    engine.addSystem(*this);
    gCurrentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world when the engine goes last: leave them inert, not dangling.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->constraintJoint_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->ownStatic_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    if (Engine::current() == engine_) engine_->removeSystem(*this);
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrentWorld; }

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    bodies_.push_back(&rb);
    orderDirty_ = true;
    jointsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    std::erase(bodies_, &rb);
    jointsDirty_ = true;
}

void PhysicsWorld::addCollider(Collider2D& c) { colliders_.push_back(&c); }

void PhysicsWorld::removeCollider(Collider2D& c) {
    std::erase(colliders_, &c);
    // Events already recorded for it would point at a dead component.
    for (auto* list : {&pending_, &dispatching_})
        for (Event& e : *list)
            if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
    std::erase_if(touches_, [&c](const Touch& t) { return t.a == &c || t.b == &c; });
    std::erase_if(carried_, [&c](const Carried& t) { return t.a == &c || t.b == &c; });
    if (carrying_ == &c) carrying_ = nullptr;
}

void PhysicsWorld::addJoint(Joint2D& j) {
    joints_.push_back(&j);
    jointsDirty_ = true;
}

void PhysicsWorld::removeJoint(Joint2D& j) { std::erase(joints_, &j); }

void PhysicsWorld::refilterLayers(std::uint32_t bits) {
    for (Collider2D* c : colliders_)
        if ((bits >> c->layer()) & 1u) c->refilter();
}

// ---------------------------------------------------------------- Box2D callbacks

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = Collider2D::fromFixture(fa);
    const Collider2D* b = Collider2D::fromFixture(fb);
    if (!a || !b) return false;
    // An effector with a collider mask decides alone which layers meet its colliders.
    auto maskOf = [](const Collider2D* c) -> const Effector2D* {
        if (!c->usedByEffector() || !c->effector() || !c->effector()->useColliderMask()) return nullptr;
        return c->effector();
    };
    const Effector2D* ea = maskOf(a);
    const Effector2D* eb = maskOf(b);
    if (ea || eb) return (!ea || ea->acceptsLayer(b->layer())) && (!eb || eb->acceptsLayer(a->layer()));
    return Physics2D::layersCollide(a->layer(), b->layer());
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* ca = Collider2D::fromFixture(contact->GetFixtureA());
    Collider2D* cb = Collider2D::fromFixture(contact->GetFixtureB());
    if (!ca || !cb) return;
    if (cb->serial() < ca->serial()) std::swap(ca, cb);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    for (auto it = carried_.begin(); it != carried_.end(); ++it) {
        if (it->a != ca || it->b != cb || it->trigger != trigger) continue;
        touches_.push_back({contact, ca, cb, it->beganStep, trigger});  // the same touch, new shapes
        carried_.erase(it);
        return;
    }
    touches_.push_back({contact, ca, cb, stepCount_, trigger});
    record(Phase::Enter, contact, ca, cb, trigger);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [contact](const Touch& t) { return t.contact == contact; });
    if (it == touches_.end()) return;
    Touch t = *it;
    touches_.erase(it);
    if (carrying_ && (t.a == carrying_ || t.b == carrying_)) {
        // Pairs of one collider differ in their other side, so a carried pair is unique.
        carried_.push_back({t.a, t.b, t.beganStep, afterWorldStep_ ? stepCount_ + 1 : stepCount_, t.trigger});
        return;
    }
    if (!Physics2D::settings().callbacksOnDisable && !inStep_) return;
    record(Phase::Exit, contact, t.a, t.b, t.trigger);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // A body went and took its joints with it.
    for (Joint2D* j : joints_)
        if (j->joint_ == joint) j->joint_ = nullptr;
    for (Rigidbody2D* rb : bodies_)
        if (rb->constraintJoint_ == joint) rb->constraintJoint_ = nullptr;
    jointsDirty_ = true;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = Collider2D::fromFixture(fixture)) std::erase(c->fixtures_, fixture);
}

PhysicsWorld::Event PhysicsWorld::makeEvent(std::uint8_t batch, Phase phase, bool trigger, Collider2D* a, Collider2D* b) {
    Event e{};
    e.batch = batch;
    e.phase = phase;
    e.trigger = trigger;
    e.a = a;
    e.b = b;
    e.seq = seq_++;
    return e;
}

void PhysicsWorld::record(Phase phase, b2Contact* contact, Collider2D* a, Collider2D* b, bool trigger) {
    Event e = makeEvent(inStep_ ? 1 : 0, phase, trigger, a, b);
    if (phase == Phase::Exit) {
        // An exit has no contact points; the relative velocity is the bodies' own.
        const b2Body* ba = contact->GetFixtureA()->GetBody();
        const b2Body* bb = contact->GetFixtureB()->GetBody();
        if (Collider2D::fromFixture(contact->GetFixtureA()) != a) std::swap(ba, bb);
        e.relVelAB = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    } else {
        snapshot(e, contact, a);
    }
    pending_.push_back(e);
}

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
        e.relVelAB = fromB2(ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p));
    } else {
        e.relVelAB = fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity());
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::sortBodies() {
    for (Rigidbody2D* rb : bodies_) rb->depth_ = rb->depth();
    std::sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* x, const Rigidbody2D* y) {
        return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->serial() < y->serial();
    });
    orderDirty_ = false;
}

void PhysicsWorld::preStep(float dt) {
    world_->SetGravity(toB2(Physics2D::gravity()));
    if (orderDirty_) sortBodies();
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->preStep(dt);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->checkTransform();
    if (jointsDirty_) {
        jointsDirty_ = false;
        for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->refresh();
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Touch t = touches_[i];
        for (int side = 0; side < 2; ++side) {
            Collider2D* own = side ? t.b : t.a;
            Collider2D* target = side ? t.a : t.b;
            Effector2D* e = own->effector();
            if (own->usedByEffector() && e && e->isActiveAndEnabled()) e->applyTo(*own, *target, dt);
        }
    }
}

void PhysicsWorld::fixedStep(float dt) {
    if (!(dt > 0)) return;
    lastDt_ = dt;
    preStep(dt);
    const auto& s = Physics2D::settings();
    inStep_ = true;
    applySolverSettings(s);
    const auto started = stepClock_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    world_->Step(dt, s.velocityIterations, s.positionIterations);
    if (stepClock_) *stepClock_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    inStep_ = false;
    afterWorldStep_ = true;
    postStep();
    expireCarried();
    dispatch();
    breakJoints(dt);
    afterWorldStep_ = false;
    ++stepCount_;
}

void PhysicsWorld::postStep() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->postStep();
    // Stays: contacts that were already touching before this step. Sleeping pairs stay silent.
    for (const Touch& t : touches_) {
        if (t.beganStep >= stepCount_) continue;
        if (!t.contact->GetFixtureA()->GetBody()->IsAwake() && !t.contact->GetFixtureB()->GetBody()->IsAwake()) continue;
        Event e = makeEvent(1, Phase::Stay, t.trigger, t.a, t.b);
        snapshot(e, t.contact, t.a);
        pending_.push_back(e);
    }
}

void PhysicsWorld::expireCarried() {
    for (std::size_t i = 0; i < carried_.size();) {
        const Carried c = carried_[i];
        if (c.expireAfter > stepCount_) {
            ++i;
            continue;
        }
        carried_.erase(carried_.begin() + static_cast<long>(i));
        Event e = makeEvent(1, Phase::Exit, c.trigger, c.a, c.b);
        auto vel = [](const Collider2D* x) { return x->attachedRigidbody() ? x->attachedRigidbody()->velocity() : Vec2{}; };
        e.relVelAB = vel(c.a) - vel(c.b);
        pending_.push_back(e);
    }
}

void PhysicsWorld::dispatch() {
    // A fixed order that does not depend on Box2D's internals: between-step events first, then
    // enters, stays and exits, each by the creation order of the two colliders.
    std::sort(pending_.begin(), pending_.end(), [](const Event& x, const Event& y) {
        if (x.batch != y.batch) return x.batch < y.batch;
        if (x.batch == 0) return x.seq < y.seq;
        if (x.phase != y.phase) return x.phase < y.phase;
        const std::uint64_t xa = x.a ? x.a->serial() : 0, ya = y.a ? y.a->serial() : 0;
        if (xa != ya) return xa < ya;
        const std::uint64_t xb = x.b ? x.b->serial() : 0, yb = y.b ? y.b->serial() : 0;
        if (xb != yb) return xb < yb;
        return x.seq < y.seq;
    });
    // Exits caused by the callbacks themselves (a collider switched off) go out in the same step,
    // while the objects still exist; a few rounds settle any chain of them.
    for (int round = 0; round < 4 && !pending_.empty(); ++round) {
        dispatching_.swap(pending_);
        pending_.clear();
        for (std::size_t i = 0; i < dispatching_.size(); ++i) {
            if (!dispatching_[i].a) continue;
            deliver(dispatching_[i], true);
            if (!dispatching_[i].a) continue;
            deliver(dispatching_[i], false);
        }
        dispatching_.clear();
    }
    seq_ = 0;
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
    Collider2D* me = sideA ? e.a : e.b;
    Collider2D* other = sideA ? e.b : e.a;
    // The other side may be marked for destruction: it still exists until the end of the frame.
    if (me->isDestroyPending()) return;
    GameObject& mine = me->gameObject();
    if (!mine.activeInHierarchy()) return;

    Collision2D col;
    if (!e.trigger) {
        col.collider = other;
        col.otherCollider = me;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = me->attachedRigidbody();
        col.gameObject = &other->gameObject();
        col.relativeVelocity = sideA ? e.relVelAB : -e.relVelAB;
        col.contactCount = e.pointCount;
        const Vec2 normal = sideA ? -e.normalAB : e.normalAB;
        for (int i = 0; i < e.pointCount; ++i) col.points[i] = {e.points[i], normal, e.separations[i]};
    }
    auto callAll = [&](GameObject& target) {
        // Sent to disabled components too, so a contact can switch a behaviour back on.
        for (std::size_t i = 0; i < target.components().size(); ++i) {
            Component* c = target.components()[i].get();
            if (c->isDestroyPending()) continue;
            if (e.trigger) {
                switch (e.phase) {
                    case Phase::Enter: c->onTriggerEnter2D(*other); break;
                    case Phase::Stay: c->onTriggerStay2D(*other); break;
                    case Phase::Exit: c->onTriggerExit2D(*other); break;
                }
            } else {
                switch (e.phase) {
                    case Phase::Enter: c->onCollisionEnter2D(col); break;
                    case Phase::Stay: c->onCollisionStay2D(col); break;
                    case Phase::Exit: c->onCollisionExit2D(col); break;
                }
            }
        }
    };
    callAll(mine);
    Rigidbody2D* rb = me->attachedRigidbody();
    if (rb && &rb->gameObject() != &mine && !rb->isDestroyPending() && rb->gameObject().activeInHierarchy())
        callAll(rb->gameObject());
}

void PhysicsWorld::breakJoints(float dt) {
    const float invDt = 1.0f / dt;
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        j->invDt_ = invDt;
        if (!j->joint_ || j->broken_) continue;
        if (j->breakForce_ == kInfinity && j->breakTorque_ == kInfinity) continue;
        const float force = j->joint_->GetReactionForce(invDt).Length();
        const float torque = std::abs(j->joint_->GetReactionTorque(invDt));
        if (force <= j->breakForce_ && torque <= j->breakTorque_) continue;
        j->broken_ = true;
        j->destroyJoint();
        GameObject& owner = j->gameObject();
        for (std::size_t k = 0; k < owner.components().size(); ++k) {
            Component* c = owner.components()[k].get();
            if (!c->isDestroyPending()) c->onJointBreak2D(*j);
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
        if (!c || !passes(c, mask)) return -1;
        hit.collider = c;
        hit.point = fromB2(p);
        hit.normal = fromB2(n);
        hit.fraction = fraction;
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
        return 1;
    }
};

// Collects distinct colliders into a bounded buffer, ordered by creation for a stable answer.
struct Gather {
    std::array<Collider2D*, 128> found{};
    int count = 0;
    void add(Collider2D* c) {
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
        for (int child = 0; child < shape->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, shape, child, xf, f->GetBody()->GetTransform())) {
                gather->add(c);
                break;
            }
        return true;
    }
};

void finishHit(RaycastHit2D& h, Vec2 from, Vec2 to) {
    h.rigidbody = h.collider->attachedRigidbody();
    h.distance = (to - from).length() * h.fraction;
}

}  // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 from, Vec2 to, std::uint32_t mask) const {
    const Vec2 d = to - from;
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
    if (d.sqrLength() < 1e-12f) return {};
    ClosestRay cb;
    cb.mask = mask;
    world_->RayCast(&cb, toB2(from), toB2(to));
    if (cb.hit) finishHit(cb.hit, from, to);
    return cb.hit;
}

void PhysicsWorld::raycastAll(Vec2 from, Vec2 to, std::uint32_t mask, std::vector<RaycastHit2D>& out) const {
    if ((to - from).sqrLength() < 1e-12f) return;
    AllRay cb;
    cb.mask = mask;
    cb.out = &out;
    world_->RayCast(&cb, toB2(from), toB2(to));
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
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
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    g.sort();
    const int n = std::min<int>(g.count, static_cast<int>(out.size()));
    for (int i = 0; i < n; ++i) out[i] = g.found[i];
    return n;
}

void PhysicsWorld::overlapPointAll(Vec2 p, std::uint32_t mask, std::vector<Collider2D*>& out) const {
    std::array<Collider2D*, 128> buf{};
    const int n = overlapPoint(p, mask, buf);
    out.assign(buf.begin(), buf.begin() + n);
}

void PhysicsWorld::overlapCircleAll(Vec2 c, float r, std::uint32_t mask, std::vector<Collider2D*>& out) const {
    Gather g;
    CircleQuery q;
    q.circle.m_radius = std::max(r, 0.0f);
    q.circle.m_p.SetZero();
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
