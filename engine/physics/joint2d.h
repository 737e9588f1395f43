#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed world point when there is none. `anchor` is in the object's local
// space, `connectedAnchor` in the connected body's (a world point without one); with
// autoConfigureConnectedAnchor the connected anchor is placed under the anchor whenever the joint
// is made. Angles, and the sign of joint angles and motor speeds, are those of the connected body
// relative to this one (counter-clockwise positive).
//
// The joint exists while it is enabled, its object active and both bodies present. A broken joint
// (reaction force above breakForce or torque above breakTorque after a step) tells every component
// of its object through onJointBreak2D and is then destroyed.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque) { breakTorque_ = torque; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConnected_; }
    void setAutoConfigureConnectedAnchor(bool a) { autoConnected_ = a; }

    Vec2 reactionForce() const;   // of the last step, N
    float reactionTorque() const;  // of the last step, N·m
    bool broken() const { return broken_; }
    bool exists() const { return joint_ != nullptr; }
    Vec2 worldAnchor() const;
    Vec2 worldConnectedAnchor() const;

    b2Joint* joint() const { return joint_; }
    void inspectBase(Inspector& in);

protected:
    Joint2D() = default;

    struct Frame {
        b2Body* own;
        b2Body* other;
        Vec2 localA;  // in own body
        Vec2 localB;  // in other body
        Vec2 worldA;
        Vec2 worldB;
        float referenceAngle;  // other body's angle minus own, radians
        bool collide;
    };
    virtual b2Joint* create(b2World& world, const Frame& f) = 0;
    // Recreates the joint with the current settings (settings that Box2D cannot change in place).
    void recreate();
    // Stores a setting Box2D cannot change in place and remakes a live joint with it.
    template <class T>
    void recreateWith(T& setting, T value) {
        setting = value;
        if (joint_) recreate();
    }
    float invDt() const { return invDt_; }

    // What every Box2D joint definition takes from the frame: bodies, anchors and collision.
    template <class Def>
    static void applyFrame(Def& def, const Frame& f) {
        def.bodyA = f.own;
        def.bodyB = f.other;
        def.localAnchorA.Set(f.localA.x, f.localA.y);
        def.localAnchorB.Set(f.localB.x, f.localB.y);
        def.collideConnected = f.collide;
    }
    // The unit world direction at `degrees`, in the own body's frame (slider and wheel axes).
    static Vec2 localAxis(const Frame& f, float degrees);

    // Inspector rows of settings applied through a setter: each lists a copy and returns true when
    // the inspector changed it, so the caller passes the copy to the setter.
    template <class T>
    static bool inspectChanged(Inspector& in, const char* name, T& value) {
        const T before = value;
        in.field(name, value);
        return value != before;
    }
    template <class Limits>
    static bool inspectLimits(Inspector& in, Limits& limits) {
        const bool min = inspectChanged(in, "limitsMin", limits.min);
        const bool max = inspectChanged(in, "limitsMax", limits.max);
        return min || max;
    }
    static bool inspectMotor(Inspector& in, const char* maxName, JointMotor2D& motor);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void refresh();  // make or drop the Box2D joint to match the state
    void destroyJoint();
    bool canExist() const;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    Ref<Rigidbody2D> connected_;
    bool connectedSet_ = false;
    bool enableCollision_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConnected_ = true;
    bool broken_ = false;
    float invDt_ = 50;
    std::uint32_t slot_ = 0;  // in the world's joint list
};

}  // namespace engine
