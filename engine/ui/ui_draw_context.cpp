/*
 * Cuts whatever a graphic draws down to its filled part. drawFilled() lets the callback emit its
 * normal geometry into a scratch list, maps the fill regions from local space to the window, then
 * clips each triangle against each region and writes the pieces to the real list. The graphic's
 * model must be set first, because the regions are mapped with it.
 */
#include "engine/ui/ui_draw_context.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

UiDrawContext::UiDrawContext(ShapeBuilder& shapes, TextCache* text, PixelSize output)
    : shapes_(&shapes), text_(text), output_(output) {}

namespace {
// Barycentric blend of a triangle's colours and uvs at p.
void blend(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Vec2 p, Rgba8& color, Vec2& uv) {
    const Vec2 v0 = b.position - a.position, v1 = c.position - a.position, v2 = p - a.position;
    const float den = Vec2::cross(v0, v1);
    float u = 0, v = 0;
    // A triangle with almost no area has no usable weights; u and v stay 0, so the result is a's
    // colour and uv.
    if (std::abs(den) > 1e-12f) {
        u = Vec2::cross(v2, v1) / den;
        v = Vec2::cross(v0, v2) / den;
    }
    const float w = 1 - u - v;
    auto mix = [&](std::uint8_t x, std::uint8_t y, std::uint8_t z) {
        const float f = w * x + u * y + v * z;
        return static_cast<std::uint8_t>(std::clamp(f + 0.5f, 0.0f, 255.0f));
    };
    color = {mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
             mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
    uv = a.uv * w + b.uv * u + c.uv * v;
}
}  // namespace

void UiDrawContext::drawFilled(const UiBox& box, const FillSettings& fill, const std::function<void()>& draw) {
    std::array<FillRegion, 4> regions;
    const int n = fillRegions(box, fill, regions);
    if (n == 0) return;
    if (n == 1 && regions[0].count == 0) {
        draw();
        return;
    }
    DrawList& target = shapes_->drawList();
    scratch_.clear();
    // The builder points at the scratch list only while draw() runs, so that the real list
    // receives nothing but clipped pieces.
    shapes_->setDrawList(scratch_);
    draw();
    shapes_->setDrawList(target);
    // Regions are in the box's local units: bring them to window pixels with the full transform.
    const Affine2 toWindow = shapes_->view() * model_;
    for (int r = 0; r < n; ++r) {
        FillRegion wr = regions[r];
        for (int k = 0; k < wr.count; ++k) {
            // A half-plane n.p <= d through local points maps to one through their images.
            const HalfPlane h = regions[r].planes[k];
            const Vec2 onLine = h.normal * h.offset;  // normal is unit length
            const Vec2 dir{-h.normal.y, h.normal.x};
            // The normal is rebuilt from two mapped points, as a non-uniform scale would tilt one
            // mapped directly. For x <= 50 under x' = 2x, y' = 100 - 2y, p0 is (100, 100) and p1
            // is (100, 98), giving normal (1, 0) and offset 100.
            const Vec2 p0 = toWindow.apply(onLine), p1 = toWindow.apply(onLine + dir);
            const Vec2 inside = toWindow.apply(onLine - h.normal);
            Vec2 nn{-(p1.y - p0.y), p1.x - p0.x};
            nn = nn.normalized();
            // The rebuilt normal points into the kept side unless the transform mirrors, so a
            // known inside point decides the sign.
            if (Vec2::dot(nn, inside - p0) > 0) nn = -nn;
            wr.planes[k] = {nn, Vec2::dot(nn, p0)};
        }
        regions[r] = wr;
    }
    const auto& verts = scratch_.vertices();
    const auto& idx = scratch_.indices();
    for (const DrawBatch& batch : scratch_.batches()) {
        target.begin(batch.texture);
        for (std::uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
            const DrawVertex& a = verts[batch.firstVertex + idx[batch.firstIndex + i]];
            const DrawVertex& b = verts[batch.firstVertex + idx[batch.firstIndex + i + 1]];
            const DrawVertex& c = verts[batch.firstVertex + idx[batch.firstIndex + i + 2]];
            const Vec2 tri[3] = {a.position, b.position, c.position};
            for (int r = 0; r < n; ++r) {
                clipConvex(tri, 3, regions[r], clipped_, clipScratch_);
                if (clipped_.size() < 3) continue;
                std::uint32_t first = 0;
                for (std::size_t k = 0; k < clipped_.size(); ++k) {
                    Rgba8 col;
                    Vec2 uv;
                    blend(a, b, c, clipped_[k], col, uv);
                    const std::uint32_t id = target.addVertex(clipped_[k], col, uv);
                    if (k == 0) first = id;
                }
                // A convex piece of m points becomes a fan of m - 2 triangles. Ids are taken to be
                // consecutive, so nothing else may add vertices during the loop above.
                for (std::size_t k = 1; k + 1 < clipped_.size(); ++k)
                    target.addTriangle(first, first + static_cast<std::uint32_t>(k), first + static_cast<std::uint32_t>(k + 1));
            }
        }
    }
}

}  // namespace engine
