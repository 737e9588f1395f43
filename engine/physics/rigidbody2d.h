#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Collider2D;

// A physics body on its object. Colliders on this object and on children without a body of their
// own attach to it. Writing the object's transform teleports the body at the next step.
//
// Kinematic moves (movePosition / moveRotation) take effect in the next world step. The body gets
// the velocity that reaches the target in exactly that step (gravity and damping compensated for
// dynamic bodies) and its previous velocity back after the step, so a dynamic body moved every step
// still pushes through contacts and joints but keeps no momentum of its own from the moves.
//
// Constraints: FreezeRotation is Box2D's fixed rotation; FreezeAll holds the body still as an
// unmovable (kinematic) body, against joints and contacts alike; freezing one or both position
// axes ties the body to the world by a hidden joint along the free axis.
class Rigidbody2D : public Component {
    ENGINE_COMPONENT("Rigidbody2D")
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic) { setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool autoMass);
    float inertia() const;  // about the centre of mass
    void setInertia(float inertia);
    Vec2 centerOfMass() const;       // body-local
    Vec2 worldCenterOfMass() const;
    float drag() const { return linearDrag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    int constraints() const { return constraints_; }
    // Applied at the next step; flipping the value back and forth within a step costs nothing.
    void setConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void setFreezeRotation(bool f);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    bool sleepingAllowed() const { return allowSleep_; }
    void setSleepingAllowed(bool allowed);

    Vec2 position() const;
    void setPosition(Vec2 p);  // teleport now
    float rotation() const;    // degrees, unbounded
    void setRotation(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    void movePosition(Vec2 target);
    void moveRotation(float degrees);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vec2 getPoint(Vec2 worldPoint) const;          // world -> body-local
    Vec2 getRelativePoint(Vec2 localPoint) const;  // body-local -> world
    Vec2 getVector(Vec2 worldVector) const;
    Vec2 getRelativeVector(Vec2 localVector) const;
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    bool isAwake() const;
    void wakeUp();
    void sleep();
    bool isTouching(const Collider2D& other) const;
    bool isTouchingLayers(std::uint32_t layerMask = 0xFFFFFFFFu) const;
    int attachedColliderCount() const;

    // Engine side.
    b2Body* body() const { return body_; }
    void recomputeMass();

    void inspect(Inspector& in) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void createBody();
    void destroyBody();
    void refreshEnabled();
    void syncFromTransform();  // teleport to the transform's pose
    void applyType();
    void applyConstraints();   // pre-step
    void clearConstraintJoint();
    void preStep(float dt);
    void postStep();
    bool effectiveKinematic() const;
    int depth() const;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* constraintJoint_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    bool useAutoMass_ = false;
    float inertiaOverride_ = -1;  // < 0: from the shapes
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    int constraints_ = 0;
    int appliedConstraints_ = 0;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    bool allowSleep_ = true;

    std::uint64_t syncedVersion_ = ~0ull;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool movedThisStep_ = false;
    bool restorePos_ = false;
    bool restoreRot_ = false;
    Vec2 moveTarget_{};
    float moveAngle_ = 0;  // radians
    Vec2 savedVelocity_{};
    float savedAngular_ = 0;
    int depth_ = 0;                 // in the world's body list
    std::uint32_t slot_ = 0;
    std::vector<Collider2D*> colliders_;  // attached to this body, in no particular order
};

}  // namespace engine
