/*
 * Small value types for vectors and colours, with scalar helpers for interpolation, angles and
 * rounding. Angles are passed in degrees and become radians only inside the trigonometric calls.
 * The lerp functions do not clamp t, so values outside 0..1 extrapolate; callers that need a limit
 * apply clamp01 first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of both floats; math::approx is the one with a tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the other side must then be squared
    // too.
    constexpr float sqrLength() const { return x * x + y * y; }
    // Unit vector, or zero when the length is 1e-5 or less (never divides by a tiny length).
    Vec2 normalized() const {
        float l = length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, swapped it gives
    // -1.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Rotates by degrees counter-clockwise.
    Vec2 rotated(float degrees) const {
        // By 90 degrees c is about 0 and s is 1, so (1, 0) becomes about (0, 1).
        float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Component-wise product, as scales combine.
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// RGBA, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Channels are given as 0..255 and are not clamped: 255 gives 1, 51 gives 0.2, 510 would give
    // 2.
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Wraps degrees into (-180, 180].
inline float normalizeAngle(float degrees) {
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough: 630 leaves 270 and becomes -90, -190 becomes 170, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
// Shortest signed difference from a to b in degrees.
inline float deltaAngle(float a, float b) { return normalizeAngle(b - a); }
// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), the rounding the game's texts use.
inline float roundHalfEven(float v) { return std::nearbyint(v); }
// nearbyint follows the current floating-point rounding mode, which is half-to-even by default.
// The rounded value must fit an int.
inline int roundToIntHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
// The z component of the quaternion of a rotation about z (sin of half the angle).
inline float quaternionZ(float degrees) { return std::sin(degrees * kDegToRad * 0.5f); }
// The tolerance is absolute. From 128 up, neighbouring floats lie further apart than 1e-5, so
// there the default accepts only equal values.
constexpr bool approx(float a, float b, float eps = 1e-5f) { return (a - b) < eps && (b - a) < eps; }

}  // namespace math
}  // namespace engine
