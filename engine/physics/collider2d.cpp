/*
 * Keeps a collider's Box2D fixtures in step with its object and settings. A rebuild drops the old
 * fixtures, picks the body for the new ones (the nearest Rigidbody2D at or above the object, else
 * a static body of its own) and has buildShapes add shapes through ShapeBuilder. Friction,
 * bounciness and density are written to the live fixtures instead. checkTransform compares the
 * present pose and scale with those of the last rebuild, so moving along with the body costs no
 * rebuild. Nothing is built until awake has found a world.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

bool differs(Vec2 a, Vec2 b, float eps) { return std::abs(a.x - b.x) > eps || std::abs(a.y - b.y) > eps; }

}  // namespace

Collider2D::~Collider2D() = default;

// Reads back the collider address that ShapeBuilder::add stored in the fixture's user data.
Collider2D* Collider2D::fromFixture(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

// ---------------------------------------------------------------- shape builder

Vec2 Collider2D::ShapeBuilder::toBody(Vec2 local) const {
    // World point through the object's pose and scale, then into the body's frame.
    const Vec2 scaled{local.x * scale_.x, local.y * scale_.y};
    // Scale, then rotation, then shift: local (1, 0) at scale 2, rotation 90 and body position (3,
    // 0) lands on (3, 2).
    return bodyPos_ + scaled.rotated(rotation_);
}

float Collider2D::ShapeBuilder::uniformScale() const { return std::max(std::abs(scale_.x), std::abs(scale_.y)); }

void Collider2D::ShapeBuilder::add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = owner_->density_;
    def.friction = owner_->friction_;
    def.restitution = owner_->bounciness_;
    def.isSensor = owner_->isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner_);
    // CreateFixture clones the shape, so callers may pass a local one. The pointer is kept for
    // live setting changes and for destruction.
    owner_->fixtures_.push_back(body_->CreateFixture(&def));
}

// ---------------------------------------------------------------- lifecycle

void Collider2D::awake() {
    world_ = PhysicsWorld::current();
    layer_ = gameObject().layer();
    if (world_) world_->addCollider(*this);
}

void Collider2D::onEnable() {
    refreshEffector();
    rebuild();
}

void Collider2D::onDisable() { destroyFixtures(false); }

void Collider2D::onDestroy() {
    // Must come before world_ is cleared, since destroying the collider's own static body needs
    // the world.
    destroyFixtures(false);
    if (world_) world_->removeCollider(*this);
    world_ = nullptr;
}

void Collider2D::onLayerChanged() { refilter(); }

void Collider2D::onParentChanged() {
    if (wantsShapes()) rebuild();
}

bool Collider2D::wantsShapes() const {
    return world_ && enabled() && gameObject().activeInHierarchy() && !isDestroyPending();
}

Rigidbody2D* Collider2D::findBody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::refreshEffector() {
    Effector2D* e = getComponent<Effector2D>();
    // Called before the shapes are made, so no touch has yet taken the old value.
    effector_ = e && e->enabled() ? e : nullptr;
}

// With bodyGone set, the fixture pointers are forgotten without being used, because Box2D frees a
// body's fixtures together with the body.
void Collider2D::destroyFixtures(bool bodyGone) {
    // Saved here because attachTo(nullptr) clears attached_ before the mass is recomputed.
    Rigidbody2D* was = attached_;
    if (!bodyGone)
        for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    attachTo(nullptr);
    if (ownStatic_ && world_) world_->box2d().DestroyBody(ownStatic_);
    ownStatic_ = nullptr;
    if (was && !bodyGone) was->recomputeMass();
}

// bodySlot_ is this collider's index in the body's list, so leaving needs no search: taking b out
// of [a, b, c] gives [a, c], and c's slot becomes 1.
void Collider2D::attachTo(Rigidbody2D* rb) {
    if (attached_ == rb) return;
    if (attached_) {
        // Swap-remove; a body tearing down has already taken its list away.
        auto& list = attached_->colliders_;
        if (bodySlot_ < list.size() && list[bodySlot_] == this) {
            list[bodySlot_] = list.back();
            list[bodySlot_]->bodySlot_ = bodySlot_;
            list.pop_back();
        }
    }
    attached_ = rb;
    if (!rb) return;
    bodySlot_ = static_cast<std::uint32_t>(rb->colliders_.size());
    rb->colliders_.push_back(this);
}

// Gives the object's position and rotation (degrees) as seen from the body, zero when both share
// one object. A body at (1, 0) and a collider at (1, 2), both turned by 90, give position (2, 0)
// and rotation 0.
void Collider2D::poseInBody(Vec2& pos, float& rot) const {
    pos = {};
    rot = 0;
    if (!attached_ || &attached_->gameObject() == &gameObject()) return;
    const Transform& bt = attached_->transform();
    const Transform& t = transform();
    pos = (t.position().xy() - bt.position().xy()).rotated(-bt.rotation());
    rot = t.rotation() - bt.rotation();
}

void Collider2D::rebuild() {
    if (!world_) return;
    // carryContacts(this) is called only when fixtures are being replaced. setIsTrigger empties
    // the list beforehand and so skips it.
    const bool carry = !fixtures_.empty();
    if (carry) world_->carryContacts(this);
    destroyFixtures(false);
    world_->carryContacts(nullptr);
    waitingForBody_ = false;
    // Recorded ahead of the early returns, so checkTransform has a baseline even if no shapes get
    // built.
    builtVersion_ = transform().version();
    builtScale_ = transform().lossyScale().xy();
    layer_ = gameObject().layer();
    if (!wantsShapes()) return;

    ShapeBuilder b;
    b.owner_ = this;
    b.scale_ = builtScale_;
    Rigidbody2D* rb = findBody();
    if (rb) {
        if (!rb->body()) {
            waitingForBody_ = true;  // the body's creation rebuilds us
            return;
        }
        attachTo(rb);
        b.body_ = rb->body();
        poseInBody(builtPos_, builtRot_);
        b.bodyPos_ = builtPos_;
        b.rotation_ = builtRot_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(transform().position().xy());
        def.angle = transform().rotation() * kDegToRad;
        ownStatic_ = world_->box2d().CreateBody(&def);
        b.body_ = ownStatic_;
        // The static body itself carries the object's position and rotation, so the pose inside it
        // is zero.
        builtPos_ = {};
        builtRot_ = 0;
    }
    if (builtScale_.x == 0 || builtScale_.y == 0) return;  // shrunk to nothing: no shapes
    buildShapes(b);
    if (attached_) attached_->recomputeMass();
}

void Collider2D::checkTransform() {
    const std::uint64_t v = transform().version();
    if (v == builtVersion_) return;
    builtVersion_ = v;
    if (!wantsShapes()) return;
    if (waitingForBody_) return;
    const Vec2 scale = transform().lossyScale().xy();
    // The own static body follows by SetTransform. poseInBody then returns zero, which leaves a
    // scale change as the one cause for a rebuild.
    if (ownStatic_) {
        ownStatic_->SetTransform(toB2(transform().position().xy()), transform().rotation() * kDegToRad);
    }
    Vec2 pos;
    float rot;
    poseInBody(pos, rot);
    // The tolerances absorb rounding noise from subtracting two world poses while the body moves.
    // The comparison is with the last rebuild, not the last call, so slow drift still adds up to a
    // rebuild.
    if (differs(scale, builtScale_, 1e-6f) || differs(pos, builtPos_, 1e-5f) || std::abs(rot - builtRot_) > 1e-4f) rebuild();
}

void Collider2D::refilter() {
    layer_ = gameObject().layer();
    // Refilter makes Box2D put the fixture's existing contacts through the contact filter again.
    for (b2Fixture* f : fixtures_) f->Refilter();
}

// ---------------------------------------------------------------- settings

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    if (wantsShapes()) rebuild();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A trigger and a solid shape are different contacts: these end and begin anew.
    destroyFixtures(false);
    if (wantsShapes()) rebuild();
}

void Collider2D::setUsedByEffector(bool used) {
    if (used != usedByEffector_ && world_) world_->markEffectorsDirty();
    usedByEffector_ = used;
    refilter();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::setDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // SetDensity alone leaves the body's mass as it was.
    if (attached_) attached_->recomputeMass();
}

// ---------------------------------------------------------------- queries

Bounds2D Collider2D::bounds() const {
    // Without fixtures the result is an empty box at the object's position.
    Bounds2D out{transform().position().xy(), transform().position().xy()};
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB box;
            s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            // The first box replaces the starting value instead of merging with it; otherwise a
            // shape moved away by its offset would have bounds stretched back to the object's
            // position.
            if (first) {
                out.min = fromB2(box.lowerBound);
                out.max = fromB2(box.upperBound);
                first = false;
            } else {
                out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
                out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
            }
        }
    }
    return out;
}

bool Collider2D::overlapPoint(Vec2 p) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(toB2(p))) return true;
    return false;
}

namespace {

// Walks the touching contacts of a collider's shapes through their bodies' contact lists (a few
// per body), until `stop` answers true for the collider on the other side.
template <class Stop>
bool anyTouching(const std::vector<b2Fixture*>& fixtures, Stop stop) {
    for (const b2Fixture* f : fixtures) {
        for (const b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            // Box2D lists a contact once the bounding boxes overlap, before the shapes themselves
            // meet.
            if (!c->IsTouching()) continue;
            // The list covers the whole body, so it also holds contacts of its other fixtures;
            // those give null here and are passed over.
            const b2Fixture* other = c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureB() == f ? c->GetFixtureA() : nullptr;
            const Collider2D* o = Collider2D::fromFixture(other);
            if (o && stop(*o)) return true;
        }
    }
    return false;
}

}  // namespace

bool Collider2D::isTouching(const Collider2D& other) const {
    return anyTouching(fixtures_, [&other](const Collider2D& o) { return &o == &other; });
}

bool Collider2D::isTouchingLayers(std::uint32_t mask) const {
    // Layer 3 tests bit 3, so mask 8 matches it and mask 4 does not.
    return anyTouching(fixtures_, [mask](const Collider2D& o) { return ((mask >> o.layer()) & 1u) != 0; });
}

// Each setting passes through a local copy and its setter runs only if the inspector changed the
// value, so merely reading a collider rebuilds nothing.
void Collider2D::inspectBase(Inspector& in) {
    Vec2 o = offset_;
    in.field("offset", o);
    if (o != offset_) setOffset(o);
    bool trig = isTrigger_;
    in.field("isTrigger", trig);
    if (trig != isTrigger_) setIsTrigger(trig);
    bool eff = usedByEffector_;
    in.field("usedByEffector", eff);
    if (eff != usedByEffector_) setUsedByEffector(eff);
    float f = friction_;
    in.field("friction", f);
    if (f != friction_) setFriction(f);
    float b = bounciness_;
    in.field("bounciness", b);
    if (b != bounciness_) setBounciness(b);
    float d = density_;
    in.field("density", d);
    if (d != density_) setDensity(d);
}

}  // namespace engine
