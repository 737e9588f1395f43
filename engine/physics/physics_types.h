#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a continuous force over the step (N). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force = 0, Impulse = 1 };

enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// Bit set of Rigidbody2D::constraints.
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezePosition = 3;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = 7;
}  // namespace RigidbodyConstraints2D

// Layer masks: bit n set = layer n.
namespace LayerMask {
constexpr std::uint32_t Everything = 0xFFFFFFFFu;
constexpr std::uint32_t Nothing = 0;
// Every layer but 2 ("Ignore Raycast"), the default of the ray and line casts.
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
constexpr std::uint32_t layer(int n) { return 1u << n; }
}  // namespace LayerMask

// Degrees.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
};

// Degrees per second and N·m for hinges and wheels; units per second and N for sliders.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;  // world degrees of the suspension axis when the joint is made
};

struct JointTranslationLimits2D {
    float min = 0;
    float max = 0;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

enum class EffectorSelection2D { Rigidbody = 0, Collider = 1 };
enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

// Result of a ray or line cast; reads false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace engine
