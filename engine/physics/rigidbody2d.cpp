/*
 * Ties one component to one Box2D body in the current PhysicsWorld. Settings live in the
 * component's own fields, so they can be changed before a body exists, and reach the body when it
 * is created or through the setters. Within a world step, preStep pulls in transform edits,
 * applies constraints and turns move requests into velocities; after the solver has run, postStep
 * puts the earlier velocities back and writes the pose to the transform. syncedVersion_ holds the
 * transform version last matched to the body, which is how preStep notices outside edits.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

constexpr int kFreezeAll = RigidbodyConstraints2D::FreezeAll;

}  // namespace

// The body is not released here but in onDestroy, through destroyBody.
Rigidbody2D::~Rigidbody2D() = default;

// ---------------------------------------------------------------- lifecycle

void Rigidbody2D::awake() { createBody(); }

// Tries again to create the body, because awake leaves none when no world was current. The
// transform may have changed while the component was off, so the pose is synced before the body
// can be switched on.
void Rigidbody2D::onEnable() {
    if (!body_) createBody();
    syncFromTransform();
    refreshEnabled();
}

void Rigidbody2D::onDisable() {
    if (!body_) return;
    body_->SetEnabled(false);
    // Coming back (a pooled object reused) starts at rest, like a fresh spawn.
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    // Drops requests made before disabling; otherwise the first step after re-enabling would drive
    // the body to an old target.
    hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody2D::onDestroy() { destroyBody(); }

// The world keeps bodies sorted by hierarchy depth, and a new parent can change this one's depth.
void Rigidbody2D::onParentChanged() {
    if (world_) world_->markOrderDirty();
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild.
int Rigidbody2D::depth() const {
    int d = 0;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) ++d;
    return d;
}

// Also true for a Dynamic body with every constraint frozen, which applyType runs as a kinematic
// Box2D body. It reads the applied constraints, not the requested ones, so a fresh setConstraints
// call doesn't show here until applyConstraints has run.
bool Rigidbody2D::effectiveKinematic() const {
    return bodyType_ == RigidbodyType2D::Kinematic ||
           (bodyType_ == RigidbodyType2D::Dynamic && (appliedConstraints_ & kFreezeAll) == kFreezeAll);
}

void Rigidbody2D::createBody() {
    if (body_) return;
    world_ = PhysicsWorld::current();
    // Without a world the component stays inert: the setters still store their values, and a later
    // onEnable can create the body from them.
    if (!world_) return;
    b2BodyDef def;
    def.type = toB2(bodyType_);
    const Transform& t = transform();
    def.position = toB2(t.position().xy());
    def.angle = t.rotation() * kDegToRad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.allowSleep = allowSleep_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = false;  // onEnable switches it on
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    syncedVersion_ = t.version();
    // A new body carries no constraints, so applyConstraints below has work to do only if some
    // were requested.
    appliedConstraints_ = 0;
    world_->addBody(*this);
    applyConstraints();
    // Colliders built before this body (or that sat on an ancestor's) move onto it.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->world_ && !c->isDestroyPending() && c->findBody() == this) c->rebuild();
    // Runs last so that the mass counts the shapes of the colliders that have just moved here.
    recomputeMass();
}

void Rigidbody2D::destroyBody() {
    if (!body_ || !world_) {
        body_ = nullptr;
        return;
    }
    // Taken out of the list first: detaching removes each from it.
    std::vector<Collider2D*> orphans;
    orphans.swap(colliders_);
    for (Collider2D* c : orphans) c->destroyFixtures(false);
    // Must come before DestroyBody, which destroys attached joints itself and would leave
    // constraintJoint_ pointing at a freed joint.
    clearConstraintJoint();
    world_->box2d().DestroyBody(body_);
    body_ = nullptr;
    world_->removeBody(*this);
    // Colliders that stay move to the next body up, or to a static body of their own.
    for (Collider2D* c : orphans)
        if (!c->isDestroyPending()) c->rebuild();
}

// The body is enabled only while all four conditions hold, so each change to one of them has to
// come through here. Joints are marked dirty even if the state stays the same.
void Rigidbody2D::refreshEnabled() {
    if (!body_) return;
    const bool on = simulated_ && gameObject().activeInHierarchy() && enabled() && !isDestroyPending();
    if (body_->IsEnabled() != on) body_->SetEnabled(on);
    if (world_) world_->markJointsDirty();
}

void Rigidbody2D::syncFromTransform() {
    if (!body_) return;
    const Transform& t = transform();
    body_->SetTransform(toB2(t.position().xy()), t.rotation() * kDegToRad);
    // Recording the version keeps the next preStep from syncing the same edit again.
    syncedVersion_ = t.version();
    // A hidden axis joint is anchored where the body was: re-anchor it.
    if (constraintJoint_) appliedConstraints_ = -1;
}

// ---------------------------------------------------------------- mass and settings

void Rigidbody2D::recomputeMass() {
    // Starts from the mass data Box2D derives from the fixtures, then overlays the chosen mass and
    // inertia. Box2D states inertia about the body origin, so the code shifts it to the centre of
    // mass, edits it there and shifts it back.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float c2 = b2Dot(md.center, md.center);
    float centred = md.I - md.mass * c2;
    if (useAutoMass_) {
        mass_ = md.mass;
    } else {
        // Inertia scales with mass: if the shapes give mass 2 and central inertia 0.5, a set mass
        // of 6 gives 0.5 * 3 = 1.5.
        centred = md.mass > 0 ? centred * (mass_ / md.mass) : 0;
        md.mass = mass_ > 0 ? mass_ : 1e-4f;
    }
    if (inertiaOverride_ >= 0) centred = inertiaOverride_;
    md.I = centred > 0 ? centred + md.mass * c2 : 0;
    body_->SetMassData(&md);
}

void Rigidbody2D::applyType() {
    if (!body_) return;
    b2BodyType want = toB2(bodyType_);
    if (bodyType_ == RigidbodyType2D::Dynamic && (appliedConstraints_ & kFreezeAll) == kFreezeAll) want = b2_kinematicBody;
    if (body_->GetType() != want) {
        body_->SetType(want);
        // Box2D keeps velocities when a body turns kinematic, so without this a frozen body would
        // go on drifting at its last speed.
        if (want == b2_kinematicBody && bodyType_ == RigidbodyType2D::Dynamic) {
            body_->SetLinearVelocity(b2Vec2_zero);
            body_->SetAngularVelocity(0);
        }
    }
    // Needed even when the type stays the same: SetType and SetFixedRotation both make Box2D
    // recompute the mass from the fixtures, which would lose a set mass or inertia.
    recomputeMass();
}

void Rigidbody2D::clearConstraintJoint() {
    if (constraintJoint_ && world_ && body_) world_->box2d().DestroyJoint(constraintJoint_);
    constraintJoint_ = nullptr;
}

void Rigidbody2D::applyConstraints() {
    if (!body_ || constraints_ == appliedConstraints_) return;
    // Read before appliedConstraints_ is overwritten, because effectiveKinematic depends on it.
    // For the same reason the new value is stored before applyType runs.
    const bool wasFrozen = effectiveKinematic() && bodyType_ == RigidbodyType2D::Dynamic;
    clearConstraintJoint();
    appliedConstraints_ = constraints_;
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
    applyType();
    if (wasFrozen && !effectiveKinematic()) {
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0);
    }
    const int axes = constraints_ & RigidbodyConstraints2D::FreezePosition;
    // The hidden joint is only for partly frozen positions. With everything frozen the body is
    // kinematic already, and the other body types are not held by joints.
    if (bodyType_ != RigidbodyType2D::Dynamic || axes == 0 || (constraints_ & kFreezeAll) == kFreezeAll) return;
    b2Body* ground = world_->groundBody();
    const b2Vec2 centre = body_->GetWorldCenter();
    if (axes == RigidbodyConstraints2D::FreezePosition) {
        // A revolute joint to the ground pins the centre of mass but lets the body turn around it.
        b2RevoluteJointDef def;
        def.Initialize(ground, body_, centre);
        constraintJoint_ = world_->box2d().CreateJoint(&def);
        return;
    }
    // Free along one axis: y when x is frozen, x when y is.
    const b2Vec2 axis = axes == RigidbodyConstraints2D::FreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0);
    // A prismatic joint allows sliding along the axis and blocks rotation; the wheel joint in the
    // other branch allows both.
    if (constraints_ & RigidbodyConstraints2D::FreezeRotation) {
        b2PrismaticJointDef def;
        def.Initialize(ground, body_, centre, axis);
        constraintJoint_ = world_->box2d().CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        def.Initialize(ground, body_, centre, axis);
        // Zero stiffness and damping switch off the wheel joint's spring, so nothing pulls the
        // body back along the free axis.
        def.stiffness = 0;
        def.damping = 0;
        constraintJoint_ = world_->box2d().CreateJoint(&def);
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    clearConstraintJoint();
    if (body_) {
        // Stored constraints are masked to the valid bits, so -1 differs from them and
        // applyConstraints can't return early.
        appliedConstraints_ = -1;
        applyConstraints();
    }
    if (world_) world_->markJointsDirty();
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    // Transform edits may have built up while simulation was off, so the body takes the current
    // pose before it is enabled.
    if (simulated) syncFromTransform();
    refreshEnabled();
}

float Rigidbody2D::mass() const {
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
}

// Setting a mass turns automatic mass off. Zero and negative values become 1e-4, since a dynamic
// body needs a positive mass.
void Rigidbody2D::setMass(float mass) {
    mass_ = mass > 0 ? mass : 1e-4f;
    useAutoMass_ = false;
    recomputeMass();
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    recomputeMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return inertiaOverride_ >= 0 ? inertiaOverride_ : 0;
    // Box2D reports inertia about the body origin; this converts it to the centre of mass. With
    // mass 2, a centre 1 unit away and a reported 2.5, the result is 0.5.
    return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
}

void Rigidbody2D::setInertia(float inertia) {
    // A negative inertiaOverride_ means "use the computed value", so negative input is clamped to
    // 0 and stays an override. Zero inertia means torque no longer turns the body.
    inertiaOverride_ = inertia < 0 ? 0 : inertia;
    recomputeMass();
}

Vec2 Rigidbody2D::centerOfMass() const { return body_ ? fromB2(body_->GetLocalCenter()) : Vec2{}; }
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? fromB2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::setDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

// Only stores the request; the body changes when applyConstraints next runs, normally in preStep.
void Rigidbody2D::setConstraints(int constraints) { constraints_ = constraints & kFreezeAll; }

void Rigidbody2D::setFreezeRotation(bool f) {
    setConstraints(f ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                     : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
    allowSleep_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

// ---------------------------------------------------------------- pose and velocity

Vec2 Rigidbody2D::position() const { return body_ ? fromB2(body_->GetPosition()) : transform().position().xy(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

void Rigidbody2D::setPosition(Vec2 p) {
    if (!body_) {
        transform().setPosition(p);
        return;
    }
    body_->SetTransform(toB2(p), body_->GetAngle());
    transform().setWorldPoseSilently(p, rotation());
    // The transform now matches the body, so preStep won't take this write for an outside edit.
    syncedVersion_ = transform().version();
    if (constraintJoint_) appliedConstraints_ = -1;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!body_) {
        transform().setRotation(degrees);
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    transform().setWorldPoseSilently(position(), degrees);
    syncedVersion_ = transform().version();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!body_ || body_->GetType() == b2_staticBody) return;
    if (effectiveKinematic() && bodyType_ == RigidbodyType2D::Dynamic) return;  // frozen
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!body_ || body_->GetType() == b2_staticBody || freezeRotation()) return;
    if (effectiveKinematic() && bodyType_ == RigidbodyType2D::Dynamic) return;
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Nothing moves until the next preStep, and of several calls before it only the last target
// counts.
void Rigidbody2D::movePosition(Vec2 target) {
    hasMovePosition_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::moveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveAngle_ = degrees * kDegToRad;
}

void Rigidbody2D::preStep(float dt) {
    const bool pos = hasMovePosition_, rot = hasMoveRotation_;
    // Cleared before the early returns, so a request made on a disabled, static or frozen body is
    // dropped rather than kept for later.
    hasMovePosition_ = hasMoveRotation_ = false;
    movedThisStep_ = false;
    if (!body_ || !body_->IsEnabled()) return;
    if (transform().version() != syncedVersion_) syncFromTransform();
    // Runs after the sync, which can ask for the hidden joint to be anchored again at the new
    // pose.
    applyConstraints();
    if ((!pos && !rot) || body_->GetType() == b2_staticBody) return;
    const bool frozen = bodyType_ == RigidbodyType2D::Dynamic && effectiveKinematic();
    if (frozen) return;
    const bool dynamic = body_->GetType() == b2_dynamicBody;
    const float h = dt;
    if (pos) {
        savedVelocity_ = fromB2(body_->GetLinearVelocity());
        // The velocity that covers the distance in one step: from x = 1 to x = 1.5 with dt 0.02 is
        // 25 units per second.
        Vec2 v = (moveTarget_ - fromB2(body_->GetPosition())) / h;
        if (dynamic) {
            // Box2D integrates v' = (v + h g s) / (1 + h d): aim v' at the target.
            const Vec2 g = Physics2D::gravity() * gravityScale_;
            // With h = 0.02, drag 1 and gravity -10, a wanted 5 upwards is set as 5 * 1.02 + 0.2 =
            // 5.3, which the solver brings back to (5.3 - 0.2) / 1.02 = 5.
            v = v * (1 + h * linearDrag_) - g * h;
        }
        if (constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        body_->SetLinearVelocity(toB2(v));
        movedThisStep_ = true;
    }
    if (rot && !freezeRotation()) {
        savedAngular_ = body_->GetAngularVelocity();
        float w = (moveAngle_ - body_->GetAngle()) / h;
        if (dynamic) w *= 1 + h * angularDrag_;
        body_->SetAngularVelocity(w);
        movedThisStep_ = true;
    }
    restorePos_ = pos;
    restoreRot_ = rot && !freezeRotation();
    // Setting a zero velocity doesn't wake a Box2D body, so a sleeping one is woken explicitly.
    body_->SetAwake(true);
}

void Rigidbody2D::postStep() {
    if (!body_ || !body_->IsEnabled()) return;
    // The move velocity lasts for one step only. Putting the saved one back keeps the body from
    // flying on past its target.
    if (movedThisStep_) {
        if (restorePos_) body_->SetLinearVelocity(toB2(savedVelocity_));
        if (restoreRot_) body_->SetAngularVelocity(savedAngular_);
        movedThisStep_ = restorePos_ = restoreRot_ = false;
    }
    if (body_->GetType() == b2_staticBody) return;
    transform().setWorldPoseSilently(fromB2(body_->GetPosition()), body_->GetAngle() * kRadToDeg);
    syncedVersion_ = transform().version();
}

// ---------------------------------------------------------------- forces

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // An impulse changes the velocity at once, while a force is gathered and integrated by the
    // next world step, so a steady push has to be added every step. Passing true wakes a sleeping
    // body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // Only the direction is rotated: on a body turned by 90 degrees, a local (1, 0) pushes along
    // world (0, 1).
    addForce(fromB2(body_->GetWorldVector(toB2(localForce))), mode);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(toB2(force), toB2(point), true);
    else body_->ApplyForce(toB2(force), toB2(point), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// ---------------------------------------------------------------- frames and contacts

Vec2 Rigidbody2D::getPoint(Vec2 w) const { return body_ ? fromB2(body_->GetLocalPoint(toB2(w))) : w; }
Vec2 Rigidbody2D::getRelativePoint(Vec2 l) const { return body_ ? fromB2(body_->GetWorldPoint(toB2(l))) : l; }
Vec2 Rigidbody2D::getVector(Vec2 w) const { return body_ ? fromB2(body_->GetLocalVector(toB2(w))) : w; }
Vec2 Rigidbody2D::getRelativeVector(Vec2 l) const { return body_ ? fromB2(body_->GetWorldVector(toB2(l))) : l; }
// Includes the part due to spin: a body turning at 2 radians per second with its centre at rest
// moves a point 3 units to its right at (0, 6).
Vec2 Rigidbody2D::getPointVelocity(Vec2 w) const {
    return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(w))) : Vec2{};
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::isTouching(const Collider2D& other) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D also lists contacts whose bounding boxes merely overlap, so each one must be
        // checked for real touching.
        if (!c->IsTouching()) continue;
        if (Collider2D::fromFixture(c->GetFixtureA()) == &other || Collider2D::fromFixture(c->GetFixtureB()) == &other)
            return true;
    }
    return false;
}

bool Rigidbody2D::isTouchingLayers(std::uint32_t mask) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        // This body can be on either side of a contact, so the fixture that isn't its own is
        // picked; layer 3 then matches a mask with bit value 8.
        const b2Fixture* otherFixture = c->GetFixtureA()->GetBody() == body_ ? c->GetFixtureB() : c->GetFixtureA();
        if (const Collider2D* o = Collider2D::fromFixture(otherFixture); o && ((mask >> o->layer()) & 1u)) return true;
    }
    return false;
}

int Rigidbody2D::attachedColliderCount() const {
    int n = 0;
    // Colliders attached without any shapes are not counted.
    for (const Collider2D* c : colliders_) n += c->hasShapes();
    return n;
}

void Rigidbody2D::inspect(Inspector& in) {
    int type = static_cast<int>(bodyType_);
    in.field("bodyType", type);
    // The range check comes before the cast, so an edited number outside the enum never reaches
    // setBodyType.
    if (type != static_cast<int>(bodyType_) && type >= 0 && type <= 2) setBodyType(static_cast<RigidbodyType2D>(type));
    bool sim = simulated_;
    in.field("simulated", sim);
    if (sim != simulated_) setSimulated(sim);
    float m = mass();
    in.field("mass", m);
    // The setter runs only on a real edit; calling it each time would turn automatic mass off just
    // by showing the field.
    if (m != mass()) setMass(m);
    bool autoMass = useAutoMass_;
    in.field("useAutoMass", autoMass);
    if (autoMass != useAutoMass_) setUseAutoMass(autoMass);
    float d = linearDrag_;
    in.field("drag", d);
    if (d != linearDrag_) setDrag(d);
    float ad = angularDrag_;
    in.field("angularDrag", ad);
    if (ad != angularDrag_) setAngularDrag(ad);
    float gs = gravityScale_;
    in.field("gravityScale", gs);
    if (gs != gravityScale_) setGravityScale(gs);
    int c = constraints_;
    in.field("constraints", c);
    if (c != constraints_) setConstraints(c);
    in.readOnly("velocity", velocity());
    in.readOnly("angularVelocity", angularVelocity());
}

}  // namespace engine
