#pragma once
#include <span>

#include "engine/physics/physics_types.h"

namespace engine {

class GameObject;

struct ContactPoint2D {
    Vec2 point{};
    Vec2 normal{};  // points from the other collider towards this one
    float separation = 0;
};

// What a contact callback receives. As the callbacks see it: `collider`, `rigidbody` and
// `gameObject` are the *other* side; `otherCollider` / `otherRigidbody` are the receiver's own.
// Valid only during the callback: copy the values out, keep Refs rather than pointers.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // null when the other collider has no body (static)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the receiver's body at the contact minus the other's, when the contact began
    // (before the solver) for enters, after the step for stays and exits.
    Vec2 relativeVelocity{};
    ContactPoint2D points[2]{};
    int contactCount = 0;
    bool enabled = true;

    std::span<const ContactPoint2D> contacts() const { return {points, static_cast<std::size_t>(contactCount)}; }
    const ContactPoint2D& getContact(int i) const { return points[i]; }
};

}  // namespace engine
