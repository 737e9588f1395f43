/*
 * Manages the life of a Box2D joint for the concrete joint components. State changes lead to
 * refresh, which compares canExist with the current joint and either destroys it, leaves it alone
 * or builds a Frame and calls the subclass's create. Settings that are fixed at creation go
 * through recreate, which destroys first so that refresh builds anew.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const { return getComponent<Rigidbody2D>(); }

void Joint2D::awake() {
    world_ = PhysicsWorld::current();
    if (world_) world_->addJoint(*this);
}

void Joint2D::onEnable() { refresh(); }
void Joint2D::onDisable() { destroyJoint(); }

void Joint2D::onDestroy() {
    // Must come before world_ is cleared, since destroying the Box2D joint goes through the world.
    destroyJoint();
    if (world_) world_->removeJoint(*this);
    world_ = nullptr;
}

void Joint2D::destroyJoint() {
    if (joint_ && world_) world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

bool Joint2D::canExist() const {
    if (!world_ || broken_ || isDestroyPending() || !enabled() || !gameObject().activeInHierarchy()) return false;
    const Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) return false;
    // connectedSet_ tells "no body was chosen" from "the chosen body is gone". Without it, losing
    // the connected body would pin this one to the ground.
    if (connectedSet_) {
        const Rigidbody2D* other = connected_.get();
        if (!other || !other->body() || other == own) return false;
    }
    return true;
}

void Joint2D::refresh() {
    const bool want = canExist();
    if (!want) {
        destroyJoint();
        return;
    }
    // A live joint is not updated here; changed settings need recreate.
    if (joint_) return;
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = connectedSet_ ? connected_.get() : nullptr;
    Frame f{};
    f.own = own->body();
    f.other = other ? other->body() : world_->groundBody();
    f.worldA = transform().transformPoint(anchor_);
    // Placed under the anchor at creation, so the two anchors start out coinciding; without a
    // connected body it is a world point.
    if (autoConnected_) connectedAnchor_ = other ? other->transform().inverseTransformPoint(f.worldA) : f.worldA;
    f.worldB = other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
    // Anchors go through the objects' transforms (with scale) into the bodies' frames.
    f.localA = fromB2(f.own->GetLocalPoint(toB2(f.worldA)));
    f.localB = fromB2(f.other->GetLocalPoint(toB2(f.worldB)));
    f.referenceAngle = f.other->GetAngle() - f.own->GetAngle();
    f.collide = enableCollision_;
    joint_ = create(world_->box2d(), f);
    // Leads from the Box2D joint back to this component.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::recreate() {
    destroyJoint();
    refresh();
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connected_.reset(body);
    // Set before recreate, because canExist and refresh read it.
    connectedSet_ = body != nullptr;
    recreate();
}

void Joint2D::setEnableCollision(bool collide) {
    if (collide == enableCollision_) return;
    enableCollision_ = collide;
    recreate();
}

void Joint2D::setAnchor(Vec2 local) {
    anchor_ = local;
    // Without a joint the new anchor just waits for the next refresh.
    if (joint_) recreate();
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // Keeps the next refresh from replacing the anchor given here.
    autoConnected_ = false;
    if (joint_) recreate();
}

// The direction is fixed in the world at creation: 90 degrees is world up, which for a body turned
// by 90 degrees is its local (1, 0).
Vec2 Joint2D::localAxis(const Frame& f, float degrees) {
    const float a = degrees * kDegToRad;
    b2Vec2 axis = f.own->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    axis.Normalize();
    return fromB2(axis);
}

bool Joint2D::inspectMotor(Inspector& in, const char* maxName, JointMotor2D& motor) {
    // Both rows are evaluated before the || so that a change to the speed does not short-circuit
    // the second row away.
    const bool speed = inspectChanged(in, "motorSpeed", motor.motorSpeed);
    const bool max = inspectChanged(in, maxName, motor.maxMotorTorque);
    return speed || max;
}

Vec2 Joint2D::reactionForce() const { return joint_ ? fromB2(joint_->GetReactionForce(invDt_)) : Vec2{}; }
float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(invDt_) : 0; }

// Without a joint the anchor is worked out from the transform, so it can still be queried.
Vec2 Joint2D::worldAnchor() const { return joint_ ? fromB2(joint_->GetAnchorA()) : transform().transformPoint(anchor_); }

Vec2 Joint2D::worldConnectedAnchor() const {
    if (joint_) return fromB2(joint_->GetAnchorB());
    const Rigidbody2D* other = connected_.get();
    return other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
}

void Joint2D::inspectBase(Inspector& in) {
    in.field("connectedBody", connected_);
    if (bool ec = enableCollision_; inspectChanged(in, "enableCollision", ec)) setEnableCollision(ec);
    in.field("breakForce", breakForce_);
    in.field("breakTorque", breakTorque_);
    if (Vec2 a = anchor_; inspectChanged(in, "anchor", a)) setAnchor(a);
    if (Vec2 ca = connectedAnchor_; inspectChanged(in, "connectedAnchor", ca)) setConnectedAnchor(ca);
    in.field("autoConfigureConnectedAnchor", autoConnected_);
}

}  // namespace engine
