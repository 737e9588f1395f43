#pragma once
#include "engine/core/math.h"

namespace engine {

// A 2D affine transform (2x3 matrix): x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Shapes are described in a y-up local space; the view transform takes world units to window
// pixels (y down, origin top left), so it usually contains the y flip.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees);  // counter-clockwise in a y-up space
    // Translation * rotation * scale: how a transform places its children.
    static Affine2 trs(Vec2 position, float degrees, Vec2 scale);
    // Bottom-left-origin pixels (the way touches and screen points arrive) to window pixels.
    static constexpr Affine2 bottomLeftToWindow(float windowHeight) { return {1, 0, 0, -1, 0, windowHeight}; }
    // World units to window pixels for a camera centred on `center` showing `pixelsPerUnit`
    // pixels per unit, drawn into the window area starting at (areaX, areaY) (top-left origin).
    static Affine2 worldToWindow(Vec2 center, float pixelsPerUnit, float areaX, float areaY, float areaWidth,
                                 float areaHeight);

    // Composition: (p * q).apply(v) == p.apply(q.apply(v)).
    constexpr Affine2 operator*(const Affine2& q) const {
        return {a * q.a + c * q.b, b * q.a + d * q.b, a * q.c + c * q.d,
                b * q.c + d * q.d, a * q.tx + c * q.ty + tx, b * q.tx + d * q.ty + ty};
    }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float determinant() const { return a * d - b * c; }
    // Geometric mean of the axis scales: how many pixels a unit length becomes on average.
    float meanScale() const;
    // Largest stretch of any direction (the larger singular value).
    float maxScale() const;
    Affine2 inverse() const;  // identity when the transform is degenerate
    constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace engine
