/*
 * Builds the matrices that place shapes and map world units to window pixels, and measures or
 * undoes them. The builders write the finished columns (a, b) and (c, d) directly, so no matrix
 * products are needed.
 */
#include "engine/render/affine2.h"

#include <cmath>

namespace engine {

Affine2 Affine2::rotation(float degrees) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::trs(Vec2 position, float degrees, Vec2 scale) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

// The camera centre lands on the middle of the area, because the translation cancels the scaled
// centre.
Affine2 Affine2::worldToWindow(Vec2 center, float pixelsPerUnit, float areaX, float areaY, float areaWidth,
                               float areaHeight) {
    // World y grows upwards, window y downwards.
    return {pixelsPerUnit, 0, 0, -pixelsPerUnit, areaX + areaWidth * 0.5f - center.x * pixelsPerUnit,
            areaY + areaHeight * 0.5f + center.y * pixelsPerUnit};
}

float Affine2::meanScale() const { return std::sqrt(std::fabs(determinant())); }

float Affine2::maxScale() const {
    // Singular values of [a c; b d] from the eigenvalues of its Gram matrix.
    float p = a * a + b * b, q = c * c + d * d, r = a * c + b * d;
    // For a plain scale of (3, 2): p = 9, q = 4, r = 0, so mean is 6.5, diff is 2.5 and the result
    // is sqrt(9) = 3.
    float mean = 0.5f * (p + q);
    float diff = std::sqrt(0.25f * (p - q) * (p - q) + r * r);
    return std::sqrt(std::max(mean + diff, 0.0f));
}

Affine2 Affine2::inverse() const {
    float det = determinant();
    // The limit applies to the determinant, an area factor, so a uniform scale below about 1e-6
    // already counts as degenerate.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is the old one passed through the inverted linear part and negated, so (tx,
    // ty) maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
