/*
 * Turns shapes, lines and text quads into coloured vertices and triangles in a DrawList, with
 * widths and soft edges measured in pixels. Circles, capsules and rounded boxes first try textured
 * quads from the atlas; when style, transform or size rules that out, they put their outline into
 * localPoints_ and go through drawContour(), which transforms it, emits concentric rings for fill,
 * outline and fringe, and fans the inside. Lines build their own strips with mitred or bevelled
 * joins. The scratch vectors are shared by the methods and overwritten by the next shape, and
 * vertex indices count from the start of the current batch, so a batch must be begun before its
 * vertices are added.
 */
#include "engine/render/shape_builder.h"

#include "engine/render/shape_atlas.h"
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFringe = 1.0f;           // pixels of soft edge when anti-aliasing
// Offsets at a contour's corner grow to at most four times the ring offset, so needle-sharp
// corners do not shoot out long spikes.
constexpr float kContourMiterLimit = 4.0f;
constexpr float kLineMiterLimit = 2.0f;   // sharper joins are bevelled
// Caps how far the inner side of a bevelled join reaches along the mitre; without it a near
// reversal would throw that vertex far away from the line.
constexpr float kInnerMiterLimit = 4.0f;
constexpr float kMinHolePixels = 3.0f;       // smaller hidden parts are not worth extra triangles

// The shoelace sum: positive when the points run from +x towards +y, negative the other way round.
// The corners (0,0), (1,0), (1,1), (0,1) give +1. emitRings() needs the sign to tell inside from
// outside.
float signedArea(std::span<const Vec2> p) {
    float sum = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) sum += Vec2::cross(p[i], p[(i + 1) % n]);
    return sum * 0.5f;
}

// Only the alpha changes, so a vertex faded to 0 keeps its colour and the blend across a fringe
// does not drift towards black. An alpha of 200 at 0.5 becomes 100.
Rgba8 scaledAlpha(Rgba8 c, float alpha) {
    if (alpha >= 1.0f) return c;
    c.a = static_cast<std::uint8_t>(std::lround(c.a * std::max(alpha, 0.0f)));
    return c;
}

// The smaller singular value: how much the transform shrinks its thinnest direction.
float minScale(const Affine2& m) {
    float big = m.maxScale();
    // The determinant's magnitude is the product of both singular values, so a scaling by 3 and 2
    // gives 6 / 3 = 2. A transform that collapses everything returns 0 instead of dividing by
    // zero.
    return big > 0 ? std::fabs(m.determinant()) / big : 0.0f;
}

}  // namespace

// Keeps a pointer to the list, which must outlive the builder. The view is expected to lead to
// pixels, since every tolerance below is in that space.
ShapeBuilder::ShapeBuilder(DrawList& list, const Affine2& view) : list_(&list), view_(view) {}

int ShapeBuilder::circleSegments(float radiusPixels) {
    constexpr float tolerance = 0.3f;
    // Written as a negated comparison so that a NaN radius also ends here, with 8 segments, and
    // never reaches the cast to int.
    if (!(radiusPixels > tolerance * 2)) return 8;
    float step = std::acos(1.0f - tolerance / radiusPixels);
    int n = static_cast<int>(std::ceil(2.0f * kPi / step));
    // Rounded up to a multiple of four, so that a quarter or half of the count is whole for
    // corners and caps. Radius 100: acos(0.997) is about 0.0775, the full turn takes 82 steps, and
    // the result is 84.
    n = (n + 3) / 4 * 4;
    return std::clamp(n, 8, 512);
}

// Reads the anchor's value as a cell of a 3 x 3 grid, row by row from the top: 0 gives (0, 1), 4
// gives (0.5, 0.5) and 8 gives (1, 0). Reordering the enum would move every anchored text.
Vec2 ShapeBuilder::pivotOf(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

void ShapeBuilder::setAtlas(const ShapeAtlas* atlas) {
    // An atlas without a texture is stored as null, so the other methods need to test nothing but
    // the pointer. The builder does not own it.
    atlas_ = atlas && atlas->valid() ? atlas : nullptr;
    flatUv_ = atlas_ ? atlas_->whiteUv() : Vec2{};
}

// Flat geometry goes untextured: llvmpipe fills it about twice as fast as a texture lookup, and
// big flat areas (skies, floors, backdrops) are most of a frame's pixels. (Keeping small flat
// pieces in the atlas batch saved batch switches but cost more in a real duel frame.)
void ShapeBuilder::beginFlat() { list_->begin(nullptr); }

// Decides whether the style and transform suit the atlas, and reports how far the outline layer
// (outer) and the fill layer (inner) lie from the nominal edge, in pixels. Both stay 0 without a
// visible outline; with one they always differ, which is how callers recognise it. Sizes are not
// judged here, callers check those per layer. A gradient is refused because an atlas layer has a
// single colour.
bool ShapeBuilder::atlasStyle(const ShapeStyle& style, const Affine2& m, float& outerPixels, float& innerPixels) const {
    if (!atlas_ || !style.antialias || style.gradient) return false;
    // The disc's soft edge is only even under a near-uniform scale.
    float big = m.maxScale();
    // The thin direction must keep at least 67% of the wide one: scales of 1 and 0.7 pass, 1 and
    // 0.6 do not.
    if (big <= 0 || minScale(m) < big * 0.67f) return false;
    outerPixels = innerPixels = 0;
    bool outlined = style.outline.width > 0 && style.outline.color.a > 0;
    if (!outlined) return style.fill.a > 0;
    // The outline is a larger shape behind the fill: the fill must cover it fully.
    if (style.fill.a < 1.0f) return false;
    // The same one-pixel minimum as in buildRings(), so an outline does not change its width when
    // a shape switches between the atlas and the contour path.
    float w = std::max(toPixels(style.outline.width, style.outline.units), 1.0f);
    switch (style.outline.placement) {
        case OutlinePlacement::Outside: outerPixels = w; break;
        // A centred outline of 4 pixels gives outer 2 and inner -2: the fill layer shrinks by half
        // the width and the outline layer grows by the other half.
        case OutlinePlacement::Centered: outerPixels = w * 0.5f, innerPixels = -w * 0.5f; break;
        case OutlinePlacement::Inside: innerPixels = -w; break;
    }
    return true;
}

// Tells whether the atlas is out of the question whatever the fill and outline are. The answer
// rests on the atlas, anti-aliasing, transform and radii alone, and callers hand it to
// drawContour() as the permission to leave the inside undrawn.
bool ShapeBuilder::neverFromAtlas(const Affine2& m, float meanRadius, float minRadius, bool antialias) const {
    if (!atlas_ || !antialias) return true;
    const float big = m.maxScale();
    if (big <= 0 || minScale(m) < big * 0.67f) return true;
    const float s = m.meanScale();
    // The lower limit is 0.7 * 4 = 2.8 pixels: below that even the smallest disc would be shrunk
    // too much. The atlas drawing methods and the fits checks use the same number and must stay in
    // step with it.
    return atlas_->levelFor(meanRadius * s) < 0 || minRadius * s < 0.7f * atlas_->disc(0).radius;
}

// The share of the radius within which a disc drawn from the atlas is surely opaque, used to size
// the part of an outline that its fill hides. A 64-texel disc gives 62 / 64 = 0.97, a 4-texel one
// only 0.5. With no suitable level it returns 0, so nothing counts as hidden.
float ShapeBuilder::atlasOpaqueFraction(float radiusPixels) const {
    int level = atlas_->levelFor(radiusPixels);
    if (level < 0) return 0.0f;
    // Texels are opaque up to half a texel inside the rim; a bilinear sample mixes texels up to
    // sqrt(2) texels away from it.
    float radius = atlas_->disc(level).radius;
    return std::max(radius - 2.0f, 0.0f) / radius;
}

// Draws one disc or mild ellipse as a textured quad, or as a frame of four quads when hole (half
// extents, in local units) is positive on both axes. The size is tested before anything is added,
// so false leaves the list untouched.
bool ShapeBuilder::atlasDisc(const Affine2& m, Vec2 center, Vec2 radii, Rgba8 color, Vec2 hole) {
    float s = m.meanScale();
    int level = atlas_->levelFor(std::sqrt(radii.x * radii.y) * s);
    if (level < 0 || std::min(radii.x, radii.y) * s < 0.7f * atlas_->disc(0).radius) return false;
    const ShapeAtlas::Disc& d = atlas_->disc(level);
    // The quad covers the whole cell, padding included, so that the disc's rim lands on radii: for
    // the 64-texel disc it is 66 / 64 = 1.031 times larger.
    float grow = (d.radius + d.padding) / d.radius;
    Vec2 e{radii.x * grow, radii.y * grow};
    list_->begin(atlas_->texture());
    std::uint32_t i = list_->addVertex(m.apply({center.x - e.x, center.y - e.y}), color, d.uvMin);
    list_->addVertex(m.apply({center.x + e.x, center.y - e.y}), color, {d.uvMax.x, d.uvMin.y});
    list_->addVertex(m.apply({center.x + e.x, center.y + e.y}), color, d.uvMax);
    list_->addVertex(m.apply({center.x - e.x, center.y + e.y}), color, {d.uvMin.x, d.uvMax.y});
    // A hole wider than the quad would turn the frame inside out, so it is limited to the quad's
    // own half extents.
    hole = {std::min(hole.x, e.x), std::min(hole.y, e.y)};
    if (hole.x <= 0 || hole.y <= 0) {
        list_->addQuad(i, i + 1, i + 2, i + 3);
        return true;
    }
    // A frame around the hole; its uvs follow the same linear map as the corners, so the pixels
    // it covers come out as those of the whole quad.
    Vec2 uvHalf = (d.uvMax - d.uvMin) * 0.5f, uvC = d.uvCenter();
    Vec2 uvHole{uvHalf.x * hole.x / e.x, uvHalf.y * hole.y / e.y};
    list_->addVertex(m.apply({center.x - hole.x, center.y - hole.y}), color, {uvC.x - uvHole.x, uvC.y - uvHole.y});
    list_->addVertex(m.apply({center.x + hole.x, center.y - hole.y}), color, {uvC.x + uvHole.x, uvC.y - uvHole.y});
    list_->addVertex(m.apply({center.x + hole.x, center.y + hole.y}), color, {uvC.x + uvHole.x, uvC.y + uvHole.y});
    list_->addVertex(m.apply({center.x - hole.x, center.y + hole.y}), color, {uvC.x - uvHole.x, uvC.y + uvHole.y});
    // Outer corners are i to i + 3 and hole corners i + 4 to i + 7 in the same turning order, so
    // side k joins corners k and k + 1 of both loops.
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::uint32_t n = (k + 1) % 4;
        list_->addQuad(i + k, i + n, i + 4 + n, i + 4 + k);
    }
    return true;
}

// Draws a capsule as a strip of three quads along its axis. The points a and b must differ,
// because the axis direction comes from them; capsule() sends shorter ones to circle(). A positive
// hole is the half width of a band along the axis to leave out.
bool ShapeBuilder::atlasCapsule(const Affine2& m, Vec2 a, Vec2 b, float radius, Rgba8 color, float hole) {
    int level = atlas_->levelFor(radius * m.meanScale());
    if (level < 0 || radius * m.meanScale() < 0.7f * atlas_->disc(0).radius) return false;
    const ShapeAtlas::Disc& d = atlas_->disc(level);
    float e = radius * (d.radius + d.padding) / d.radius;
    Vec2 u = (b - a).normalized(), v{-u.y, u.x};
    // Half a disc at each end, the disc's middle column stretched between them.
    const Vec2 along[4] = {a - u * e, a, b, b + u * e};
    // Both inner columns use the disc's centre u, so the straight part repeats one column of
    // texels and its two rims stay as soft as the disc's top and bottom.
    const float us[4] = {d.uvMin.x, d.uvCenter().x, d.uvCenter().x, d.uvMax.x};
    list_->begin(atlas_->texture());
    std::uint32_t first = 0;
    for (int k = 0; k < 4; ++k) {
        std::uint32_t i = list_->addVertex(m.apply(along[k] - v * e), color, {us[k], d.uvMin.y});
        list_->addVertex(m.apply(along[k] + v * e), color, {us[k], d.uvMax.y});
        if (k == 0) first = i;
    }
    hole = std::min(hole, e);
    if (hole <= 0) {
        // Vertices come in pairs, even on the -v side and odd on the +v side, so section k uses
        // pairs k and k + 1.
        for (std::uint32_t k = 0; k < 3; ++k) list_->addQuad(first + 2 * k, first + 2 * k + 2, first + 2 * k + 3, first + 2 * k + 1);
        return true;
    }
    // The middle section becomes two strips along the rims, leaving out the band the fill hides.
    float vHole = (d.uvMax.y - d.uvMin.y) * 0.5f * hole / e, vC = d.uvCenter().y;
    // The four new vertices are, in order, a and b at the band's edges: inner and inner + 1 at a,
    // inner + 2 and inner + 3 at b. Their v coordinate scales with distance from the axis, so the
    // strips sample the same texels as the full section would.
    std::uint32_t inner = list_->addVertex(m.apply(a - v * hole), color, {us[1], vC - vHole});
    list_->addVertex(m.apply(a + v * hole), color, {us[1], vC + vHole});
    list_->addVertex(m.apply(b - v * hole), color, {us[2], vC - vHole});
    list_->addVertex(m.apply(b + v * hole), color, {us[2], vC + vHole});
    // The two round ends are kept whole; only the straight section loses its middle.
    list_->addQuad(first, first + 2, first + 3, first + 1);
    list_->addQuad(first + 4, first + 6, first + 7, first + 5);
    list_->addQuad(first + 2, first + 4, inner + 2, inner);
    list_->addQuad(inner + 1, inner + 3, first + 5, first + 3);
    return true;
}

// Here half is the box's half size with any outline offset already added, and radius must not
// exceed either half extent, or the middle columns would cross. When they are equal the middle
// patches have no width and the corners meet.
bool ShapeBuilder::atlasBox(const Affine2& m, Vec2 center, Vec2 half, float radius, Rgba8 color, bool skipCentre) {
    int level = atlas_->levelFor(radius * m.meanScale());
    if (level < 0 || radius * m.meanScale() < 0.7f * atlas_->disc(0).radius) return false;
    const ShapeAtlas::Disc& d = atlas_->disc(level);
    // The transparent border is scaled like the disc: a corner radius of 20 drawn from the
    // 16-texel disc gets a border of 20 * 2 / 16 = 2.5.
    float pad = radius * d.padding / d.radius;
    // Nine patches: quarter discs in the corners, edge columns stretched along the sides.
    const float xs[4] = {center.x - half.x - pad, center.x - half.x + radius, center.x + half.x - radius, center.x + half.x + pad};
    const float ys[4] = {center.y - half.y - pad, center.y - half.y + radius, center.y + half.y - radius, center.y + half.y + pad};
    const float us[4] = {d.uvMin.x, d.uvCenter().x, d.uvCenter().x, d.uvMax.x};
    const float vs[4] = {d.uvMax.y, d.uvCenter().y, d.uvCenter().y, d.uvMin.y};
    list_->begin(atlas_->texture());
    std::uint32_t first = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint32_t i = list_->addVertex(m.apply({xs[x], ys[y]}), color, {us[x], vs[y]});
            if (x == 0 && y == 0) first = i;
        }
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 3; ++x) {
            if (skipCentre && x == 1 && y == 1) continue;
            // The grid has four vertices per row, so i + 1 is the neighbour in x and i + 4 the one
            // in y.
            std::uint32_t i = first + y * 4 + x;
            list_->addQuad(i, i + 1, i + 5, i + 4);
        }
    return true;
}

Affine2 ShapeBuilder::fullTransform(const Affine2& model, const ShapeStyle& style) const {
    Affine2 m = view_ * model;
    // The flip is applied before the model, about the model's origin and not the shape's centre:
    // flipX moves a shape at x = 3 to x = -3. It also reverses the winding, which emitRings()
    // allows for.
    if (style.flipX || style.flipY) m = m * Affine2::scaling({style.flipX ? -1.0f : 1.0f, style.flipY ? -1.0f : 1.0f});
    return m;
}

float ShapeBuilder::toPixels(float width, WidthUnits units) const {
    // World widths follow the view's scale but not the model's, so a scaled-up model keeps its
    // line width. With 50 pixels per unit a width of 0.1 becomes 5 pixels.
    return units == WidthUnits::World ? width * view_.meanScale() : width;
}

// Removes consecutive points closer than 0.001, compacting in place, since a zero-length edge has
// no direction to take a normal from. What is removed from pts is also removed from parallel,
// which must be at least as long, so the two still match index by index.
void ShapeBuilder::dedupe(std::vector<Vec2>& pts, std::vector<Vec2>* parallel, bool closed) const {
    constexpr float eps2 = 1e-6f;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Compared with the last point kept, not the last one seen, so a long run of tiny steps
        // still leaves a point whenever it has moved far enough.
        if (kept > 0 && (pts[i] - pts[kept - 1]).sqrLength() < eps2) continue;
        pts[kept] = pts[i];
        if (parallel) (*parallel)[kept] = (*parallel)[i];
        ++kept;
    }
    // On a closed line the end joins the start, so a last point lying on the first would make an
    // empty closing edge.
    if (closed && kept > 1 && (pts[kept - 1] - pts[0]).sqrLength() < eps2) --kept;
    pts.resize(kept);
    if (parallel) parallel->resize(kept);
}

// Appends to localPoints_ without clearing it, which lets callers join several arcs into one
// contour. A negative sweep runs backwards. With includeEnd, 4 segments give 5 points; full
// circles leave the end out because it would repeat the start. The segment count must be positive.
void ShapeBuilder::appendArc(Vec2 center, Vec2 radii, float startRad, float sweepRad, int segments, bool includeEnd) {
    // Rotating a unit vector step by step: one sin/cos pair per arc instead of per point.
    double step = static_cast<double>(sweepRad) / segments;
    double cs = std::cos(step), sn = std::sin(step);
    double x = std::cos(static_cast<double>(startRad)), y = std::sin(static_cast<double>(startRad));
    int count = includeEnd ? segments + 1 : segments;
    for (int k = 0; k < count; ++k) {
        localPoints_.push_back({center.x + static_cast<float>(x) * radii.x, center.y + static_cast<float>(y) * radii.y});
        double nx = x * cs - y * sn;
        y = x * sn + y * cs;
        x = nx;
    }
}

void ShapeBuilder::computeFillColors(const ShapeStyle& style, std::span<const Vec2> local, std::vector<Rgba8>& out) const {
    out.resize(local.size());
    if (!style.gradient) {
        std::fill(out.begin(), out.end(), Rgba8::from(style.fill));
        return;
    }
    // Heights are taken in local space, before the transform, so a gradient turns with its shape.
    float lo = local.empty() ? 0.0f : local[0].y, hi = lo;
    for (Vec2 p : local) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    float span = hi - lo;
    for (std::size_t i = 0; i < local.size(); ++i) {
        // Between y 0 and 10, a point at 2.5 has t = 0.25 and takes a quarter of fill and three
        // quarters of fillBottom. A shape without height gets fill everywhere instead of a
        // division by zero.
        float t = span > 1e-9f ? (local[i].y - lo) / span : 1.0f;
        out[i] = Rgba8::from(Color::lerp(style.fillBottom, style.fill, t));
    }
}

// Lists the concentric rings of a shape from the inside out, each with its offset from the true
// edge in pixels (positive is outward), whether it takes the outline's colour, and its alpha. Ring
// 0 is always a fill ring at full alpha; the callers attach the inside to it. The returned count
// is between 1 and 4.
int ShapeBuilder::buildRings(const ShapeStyle& style, Ring rings[4], bool& hasOutline) const {
    const float f = style.antialias ? kFringe : 0.0f;
    float w = style.outline.width > 0 ? std::max(toPixels(style.outline.width, style.outline.units), 1.0f) : 0.0f;
    hasOutline = w > 0 && style.outline.color.a > 0;
    if (!hasOutline) {
        if (f == 0) {
            rings[0] = {0, false, 1};
            return 1;
        }
        // The fade straddles the true edge, half a pixel to each side, so the shape keeps its
        // apparent size.
        rings[0] = {-f * 0.5f, false, 1};
        rings[1] = {f * 0.5f, false, 0};
        return 2;
    }
    float in = 0, out = w;
    if (style.outline.placement == OutlinePlacement::Centered) in = -w * 0.5f, out = w * 0.5f;
    if (style.outline.placement == OutlinePlacement::Inside) in = -w, out = 0;
    if (f == 0) {
        // Two rings at one offset give the border vertices both colours, so fill and outline meet
        // in a sharp step with no blend between them.
        rings[0] = {in, false, 1};
        rings[1] = {in, true, 1};
        rings[2] = {out, true, 1};
        return 3;
    }
    if (pixelSavings_ && !style.gradient && Rgba8::from(style.fill) == Rgba8::from(style.outline.color)) {
        // A silhouette (fill and outline of one colour): nothing to fade between them.
        rings[0] = {in - f * 0.5f, false, 1};
        rings[1] = {out - f * 0.5f, true, 1};
        rings[2] = {out + f * 0.5f, true, 0};
        return 3;
    }
    // Fill fades into the outline over one pixel, the outline fades out over one more.
    rings[0] = {in - f * 0.5f, false, 1};
    rings[1] = {in + f * 0.5f, true, 1};
    rings[2] = {out - f * 0.5f, true, 1};
    rings[3] = {out + f * 0.5f, true, 0};
    return 4;
}

// Adds one copy of the contour per ring, shifted along its corner normals, and joins neighbouring
// rings with quads. Vertex i of ring r is base + r * n + i, and callers use the returned base to
// fill the inside from ring 0. The points must be free of duplicates and the batch already begun.
// With invert, outward means into the contour, as the edge of a hole needs.
std::uint32_t ShapeBuilder::emitRings(std::span<const Vec2> pts, std::span<const Rgba8> fills, const Ring* rings,
                                      int ringCount, Rgba8 outline, bool invert, float maxInset) {
    const std::size_t n = pts.size();
    // The winding decides which side is outside, so mirrored or clockwise contours work without
    // reordering their points.
    float orientation = (signedArea(pts) >= 0 ? 1.0f : -1.0f) * (invert ? -1.0f : 1.0f);
    // Outward normal of each edge (i, i+1), then the mitred normal of each corner.
    lineNormals_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e = pts[(i + 1) % n] - pts[i];
        lineNormals_[i] = Vec2{e.y, -e.x}.normalized() * orientation;
    }
    normals_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 n0 = lineNormals_[(i + n - 1) % n], n1 = lineNormals_[i];
        Vec2 m = n0 + n1;
        float len = m.length();
        // Opposite normals mean that the contour folds straight back here; their sum has no usable
        // direction, so the next edge's normal stands in.
        if (len < 1e-4f) {
            normals_[i] = n1;
            continue;
        }
        m = m / len;
        float d = Vec2::dot(m, n1);
        // A corner must move further than its edges for both edges to shift by the full offset. At
        // a right angle the dot product is 0.707 and the normal becomes 1.414 long.
        normals_[i] = m * std::min(d > 1e-4f ? 1.0f / d : kContourMiterLimit, kContourMiterLimit);
    }
    std::uint32_t base = 0;
    for (int r = 0; r < ringCount; ++r) {
        // Only inward offsets are limited; outward ones cannot make the contour cross its own
        // middle.
        float offset = rings[r].offset < 0 ? std::max(rings[r].offset, -maxInset) : rings[r].offset;
        Rgba8 ringColor = scaledAlpha(outline, rings[r].alpha);
        for (std::size_t i = 0; i < n; ++i) {
            Rgba8 c = rings[r].outline ? ringColor : scaledAlpha(fills[i], rings[r].alpha);
            std::uint32_t idx = vertex(pts[i] + normals_[i] * offset, c);
            if (r == 0 && i == 0) base = idx;
        }
    }
    const auto count = static_cast<std::uint32_t>(n);
    for (int r = 0; r + 1 < ringCount; ++r) {
        if (rings[r].offset == rings[r + 1].offset) continue;  // a hard colour edge, nothing between
        std::uint32_t a = base + static_cast<std::uint32_t>(r) * count, b = a + count;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t j = (i + 1) % count;
            // Index j wraps round to the first point, which closes the band.
            list_->addQuad(a + i, a + j, b + j, b + i);
        }
    }
    return base;
}

// Draws the contour in localPoints_: rings first, then the inside. It thins out localPoints_ while
// working, so callers must refill it for each shape. A negative maxInset asks for the limit to be
// worked out here, and mayLeaveInside lets a style with insideCovered skip the inside.
void ShapeBuilder::drawContour(const Affine2& transform, const ShapeStyle& style, float maxInset, bool mayLeaveInside) {
    screen_.resize(localPoints_.size());
    for (std::size_t i = 0; i < localPoints_.size(); ++i) screen_[i] = transform.apply(localPoints_[i]);
    // Duplicates are judged in pixels, and localPoints_ loses the same entries so that the fill
    // colours computed from it still match the screen points.
    dedupe(screen_, &localPoints_, true);
    const std::size_t n = screen_.size();
    // Fewer than three points, or an area of practically nothing, leaves no inside and no
    // dependable winding.
    if (n < 3 || std::fabs(signedArea(screen_)) < 1e-6f) return;

    Ring rings[4];
    bool hasOutline = false;
    int ringCount = buildRings(style, rings, hasOutline);
    bool fillVisible = style.fill.a > 0 || (style.gradient && style.fillBottom.a > 0);
    if (!fillVisible && !hasOutline) return;
    computeFillColors(style, localPoints_, fillColors_);

    Vec2 centroid;
    for (Vec2 p : screen_) centroid += p;
    centroid = centroid / static_cast<float>(n);
    if (maxInset < 0) {
        // Inward offsets stop short of the centre so that tiny shapes do not turn inside out.
        maxInset = 1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 e = (screen_[(i + 1) % n] - screen_[i]).normalized();
            // With a unit edge vector the cross product is the distance from the centroid to that
            // edge's line. A rectangle of 10 x 4 pixels is limited to 2 * 0.999 = 1.998, so its
            // inner rings stay just short of the middle.
            maxInset = std::min(maxInset, std::fabs(Vec2::cross(e, centroid - screen_[i])));
        }
        maxInset *= 0.999f;
    }

    const bool leaveInside = style.insideCovered && mayLeaveInside && pixelSavings_;
    // Leaving out blending is right only where every fill vertex is fully opaque, which the next
    // line checks, and worth a separate batch only from kUnblendedMinPixels of area upwards.
    bool unblended = pixelSavings_ && fillVisible && !leaveInside && std::fabs(signedArea(screen_)) >= kUnblendedMinPixels;
    for (std::size_t i = 0; unblended && i < n; ++i) unblended = fillColors_[i].a == 255;
    // A shape that is nothing but its opaque fill goes into the unblended batch whole.
    if (unblended && ringCount == 1) list_->begin(nullptr, true);
    else beginFlat();
    std::uint32_t base = emitRings(screen_, fillColors_, rings, ringCount, Rgba8::from(style.outline.color), false, maxInset);
    // The rings are already in the list, so a covered inside still leaves the edge and outline
    // drawn.
    if (!fillVisible || leaveInside) return;
    int sum[4] = {0, 0, 0, 0};
    for (Rgba8 c : fillColors_) sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
    // Adding half of n before dividing rounds to nearest. A gradient is linear in y, so the mean
    // of the corner colours is, up to rounding, its colour at the centroid.
    auto avg = [&](int s) { return static_cast<std::uint8_t>((s + static_cast<int>(n) / 2) / static_cast<int>(n)); };
    fillFan(base, static_cast<std::uint32_t>(n), centroid, {avg(sum[0]), avg(sum[1]), avg(sum[2]), avg(sum[3])}, unblended);
}

// Fills the inside with triangles from centre to each edge of ring 0, whose count vertices start
// at first in the current batch. Each contour point must be visible from centre in a straight
// line, as it is in any convex shape.
void ShapeBuilder::fillFan(std::uint32_t first, std::uint32_t count, Vec2 centre, Rgba8 centreColor, bool unblended) {
    // Must be read before begin() starts another batch: first counts from this batch's start,
    // while vertices() is indexed across the whole list.
    const std::uint32_t batchStart = list_->batches().back().firstVertex;
    // When the current batch is already opaque the rings are in it too, and their vertices can be
    // shared without copying.
    if (unblended && !list_->batches().back().opaque) {
        // The fan is the last thing drawn of its shape and overlaps none of its rings, so moving it
        // into a batch of its own keeps the drawing order of every pixel.
        list_->begin(nullptr, true);
        const std::uint32_t copy = list_->addVertex(list_->vertices()[batchStart + first].position,
                                                    list_->vertices()[batchStart + first].color, flatUv_);
        for (std::uint32_t i = 1; i < count; ++i) {
            const DrawVertex v = list_->vertices()[batchStart + first + i];
            list_->addVertex(v.position, v.color, flatUv_);
        }
        first = copy;
    }
    const std::uint32_t c = vertex(centre, centreColor);
    // The last triangle wraps back to the first vertex, so a rectangle becomes four triangles
    // around its centre.
    for (std::uint32_t i = 0; i < count; ++i) list_->addTriangle(c, first + i, first + (i + 1) % count);
}

void ShapeBuilder::rect(const Affine2& model, Vec2 center, Vec2 size, const ShapeStyle& style) {
    // Negative sizes are accepted and mean the same as positive ones.
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    localPoints_.clear();
    localPoints_.push_back({center.x - h.x, center.y - h.y});
    localPoints_.push_back({center.x + h.x, center.y - h.y});
    localPoints_.push_back({center.x + h.x, center.y + h.y});
    localPoints_.push_back({center.x - h.x, center.y + h.y});
    const Affine2 m = fullTransform(model, style);
    // The tolerance grows with the scale, 0.005 at 50 pixels per unit. The test below accepts
    // turns of 0 and 180 degrees, where b and c vanish, and of 90 and 270, where a and d do.
    const float eps = 1e-4f * m.maxScale();
    if (crispAxisAlignedEdges_ && style.antialias &&
        ((std::fabs(m.b) <= eps && std::fabs(m.c) <= eps) || (std::fabs(m.a) <= eps && std::fabs(m.d) <= eps))) {
        // Edges along the pixel grid show no steps to smooth: a soft fringe there only costs fill.
        ShapeStyle hard = style;
        hard.antialias = false;
        drawContour(m, hard, -1, true);
        return;
    }
    drawContour(m, style, -1, true);
}

void ShapeBuilder::gradientRect(const Affine2& model, Vec2 center, Vec2 size, Color top, Color bottom,
                                const Outline& outline) {
    ShapeStyle style;
    style.fill = top;
    style.gradient = true;
    style.fillBottom = bottom;
    style.outline = outline;
    rect(model, center, size, style);
}

// Tries the atlas, then falls back to a contour of four corner arcs. The radius is limited to half
// the shorter side, so an oversized one gives fully round ends.
void ShapeBuilder::roundedBox(const Affine2& model, Vec2 center, Vec2 size, float cornerRadius, const ShapeStyle& style) {
    Affine2 m = fullTransform(model, style);
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
    float rPixels = r * m.maxScale();
    // A corner under half a pixel cannot be seen. rect() receives the untouched model because it
    // applies the view and flips itself.
    if (rPixels < 0.5f) {
        rect(model, center, size, style);
        return;
    }
    float outer = 0, inner = 0;
    if (atlasStyle(style, m, outer, inner)) {
        float s = m.meanScale();
        bool outlined = outer != inner;
        // Offsets are turned back into local units, and radius and half size grow alike, so the
        // corner arcs stay concentric. With r = 10, a scale of 2 and an outside outline of 4
        // pixels, the outline's radius is 12.
        float outlineRadius = r + outer / s, fillRadius = r + inner / s;
        auto fits = [&](float radius) { return atlas_->levelFor(radius * s) >= 0 && radius * s >= 0.7f * atlas_->disc(0).radius; };
        // Both layers are checked before either is drawn; otherwise an outline could end up in the
        // list without its fill. The check repeats the one inside atlasBox().
        if (fits(fillRadius) && (!outlined || fits(outlineRadius))) {
            // The outline's centre patch lies exactly under the fill's, which is opaque.
            if (outlined) atlasBox(m, center, {h.x + outer / s, h.y + outer / s}, outlineRadius, Rgba8::from(style.outline.color), true);
            atlasBox(m, center, {h.x + inner / s, h.y + inner / s}, fillRadius, Rgba8::from(style.fill));
            return;
        }
    }
    int quarter = std::max(2, circleSegments(rPixels) / 4);
    localPoints_.clear();
    // The corners follow in one turning direction, starting at low y and high x, and the straight
    // sides arise between the end of one arc and the start of the next. Where a side has no length
    // the two points coincide and dedupe() drops one.
    appendArc({center.x + h.x - r, center.y - h.y + r}, {r, r}, -0.5f * kPi, 0.5f * kPi, quarter, true);
    appendArc({center.x + h.x - r, center.y + h.y - r}, {r, r}, 0.0f, 0.5f * kPi, quarter, true);
    appendArc({center.x - h.x + r, center.y + h.y - r}, {r, r}, 0.5f * kPi, 0.5f * kPi, quarter, true);
    appendArc({center.x - h.x + r, center.y - h.y + r}, {r, r}, kPi, 0.5f * kPi, quarter, true);
    drawContour(m, style, -1, neverFromAtlas(m, r, r, style.antialias));
}

void ShapeBuilder::circle(const Affine2& model, Vec2 center, float radius, const ShapeStyle& style) {
    ellipse(model, center, {radius, radius}, style);
}

void ShapeBuilder::ellipse(const Affine2& model, Vec2 center, Vec2 radii, const ShapeStyle& style) {
    Affine2 m = fullTransform(model, style);
    radii = {std::fabs(radii.x), std::fabs(radii.y)};
    float outer = 0, inner = 0;
    float lo = std::min(radii.x, radii.y), hi = std::max(radii.x, radii.y);
    // Beyond a ratio of two the stretched disc's soft edge would be visibly wider along one axis
    // than the other, so such ellipses are built as contours.
    if (lo > 0 && hi <= lo * 2.0f && atlasStyle(style, m, outer, inner)) {
        // From the atlas only when every layer has a disc of a suitable size.
        float s = m.meanScale();
        Vec2 outlineRadii{radii.x + outer / s, radii.y + outer / s}, fillRadii{radii.x + inner / s, radii.y + inner / s};
        bool outlined = outer != inner;
        auto fits = [&](Vec2 r) {
            return atlas_->levelFor(std::sqrt(r.x * r.y) * s) >= 0 && std::min(r.x, r.y) * s >= 0.7f * atlas_->disc(0).radius;
        };
        if (fits(fillRadii) && (!outlined || fits(outlineRadii))) {
            if (outlined) {
                // The square inscribed in the fill's opaque core is hidden by it.
                float k = atlasOpaqueFraction(std::sqrt(fillRadii.x * fillRadii.y) * s) * std::numbers::sqrt2_v<float> * 0.5f;
                Vec2 hole{fillRadii.x * k, fillRadii.y * k};
                // An empty hole makes atlasDisc() draw a single quad instead of a frame of four.
                if (std::min(hole.x, hole.y) * s < kMinHolePixels) hole = {};
                atlasDisc(m, center, outlineRadii, Rgba8::from(style.outline.color), hole);
            }
            atlasDisc(m, center, fillRadii, Rgba8::from(style.fill));
            return;
        }
    }
    // The larger radius and the larger scale set the count, so the flattest part of the curve
    // still gets enough segments.
    int segments = circleSegments(std::max(radii.x, radii.y) * m.maxScale());
    localPoints_.clear();
    appendArc(center, radii, 0.0f, 2.0f * kPi, segments, false);
    drawContour(m, style, -1, hi > lo * 2.0f || neverFromAtlas(m, std::sqrt(radii.x * radii.y), lo, style.antialias));
}

void ShapeBuilder::capsule(const Affine2& model, Vec2 a, Vec2 b, float radius, const ShapeStyle& style) {
    radius = std::fabs(radius);
    Vec2 d = b - a;
    float len = d.length();
    // Without length there is no direction for the axis; what remains is a disc.
    if (len < 1e-6f) {
        circle(model, a, radius, style);
        return;
    }
    Affine2 m = fullTransform(model, style);
    float outer = 0, inner = 0;
    if (atlasStyle(style, m, outer, inner)) {
        float s = m.meanScale();
        float outlineRadius = radius + outer / s, fillRadius = radius + inner / s;
        bool outlined = outer != inner;
        auto fits = [&](float r) { return atlas_->levelFor(r * s) >= 0 && r * s >= 0.7f * atlas_->disc(0).radius; };
        if (fits(fillRadius) && (!outlined || fits(outlineRadius))) {
            if (outlined) {
                // Along the straight part the fill is opaque to the same distance from the axis as
                // its disc is from the centre, so the band needs no inscribed square as the
                // ellipse does.
                float hole = fillRadius * atlasOpaqueFraction(fillRadius * s);
                atlasCapsule(m, a, b, outlineRadius, Rgba8::from(style.outline.color), hole * s < kMinHolePixels ? 0.0f : hole);
            }
            atlasCapsule(m, a, b, fillRadius, Rgba8::from(style.fill));
            return;
        }
    }
    int half = std::max(4, circleSegments(radius * m.maxScale()) / 2);
    float angle = std::atan2(d.y, d.x);
    localPoints_.clear();
    // Half a turn around b followed by half a turn around a; the jump between the arcs and the
    // closing edge form the two straight sides.
    appendArc(b, {radius, radius}, angle - 0.5f * kPi, kPi, half, true);
    appendArc(a, {radius, radius}, angle + 0.5f * kPi, kPi, half, true);
    drawContour(m, style, -1, neverFromAtlas(m, radius, radius, style.antialias));
}

// Takes the bounding size instead of end points. A vertical capsule of 2 x 6 has radius 1 and axis
// ends 2 above and below the centre, so its tips reach 3.
void ShapeBuilder::capsule(const Affine2& model, Vec2 center, Vec2 size, CapsuleDirection direction,
                           const ShapeStyle& style) {
    float w = std::fabs(size.x), h = std::fabs(size.y);
    if (direction == CapsuleDirection::Vertical) {
        float r = w * 0.5f, reach = std::max(h * 0.5f - r, 0.0f);
        // When the size along the axis does not exceed the width, a circle that fits into the
        // shorter side is drawn instead.
        if (reach <= 0) return circle(model, center, std::min(w, h) * 0.5f, style);
        capsule(model, {center.x, center.y - reach}, {center.x, center.y + reach}, r, style);
    } else {
        float r = h * 0.5f, reach = std::max(w * 0.5f - r, 0.0f);
        if (reach <= 0) return circle(model, center, std::min(w, h) * 0.5f, style);
        capsule(model, {center.x - reach, center.y}, {center.x + reach, center.y}, r, style);
    }
}

void ShapeBuilder::polygon(const Affine2& model, std::span<const Vec2> points, const ShapeStyle& style) {
    // Copied because drawContour() works on localPoints_ and may remove points from it.
    localPoints_.assign(points.begin(), points.end());
    drawContour(fullTransform(model, style), style, -1, true);
}

// Draws a full ring, a slice of one, or a pie slice when the hole is too small to see. Negative
// radii count as positive, the inner radius is limited to the outer, and a negative sweep runs the
// other way. It emits the rings itself instead of using drawContour(), since neither a ring nor a
// wide slice can be fanned from its centroid.
void ShapeBuilder::ring(const Affine2& model, Vec2 center, float innerRadius, float outerRadius,
                        const ShapeStyle& style, float startDegrees, float sweepDegrees) {
    Affine2 m = fullTransform(model, style);
    float ro = std::fabs(outerRadius), ri = std::clamp(std::fabs(innerRadius), 0.0f, ro);
    if (ro * m.maxScale() < 0.25f || std::fabs(sweepDegrees) < 1e-3f) return;
    bool full = std::fabs(sweepDegrees) >= 360.0f - 1e-3f;
    // A hole below a twentieth of a pixel counts as none, which also avoids an inner arc whose
    // points all but coincide.
    bool pie = ri * minScale(m) < 0.05f;
    if (full && pie) {
        circle(model, center, ro, style);
        return;
    }
    if (full && ro - ri <= 1e-6f) return;

    Ring rings[4];
    bool hasOutline = false;
    int ringCount = buildRings(style, rings, hasOutline);
    bool fillVisible = style.fill.a > 0 || (style.gradient && style.fillBottom.a > 0);
    if (!fillVisible && !hasOutline) return;
    Rgba8 outline = Rgba8::from(style.outline.color);
    // The outer radius sets the count for both edges, so that outer and inner points pair up one
    // to one.
    int segments = circleSegments(ro * m.maxScale());
    float start = startDegrees * kDegToRad, sweep = sweepDegrees * kDegToRad;

    if (full) {
        // Two closed contours: the outer edge and the hole's edge, whose outside is the hole.
        localPoints_.clear();
        appendArc(center, {ri, ri}, start, 2.0f * kPi, segments, false);
        // appendArc() writes to localPoints_ only, so the hole's points are moved aside before the
        // outer edge is built there.
        linePoints_.assign(localPoints_.begin(), localPoints_.end());
        localPoints_.clear();
        appendArc(center, {ro, ro}, start, 2.0f * kPi, segments, false);
        screen_.resize(localPoints_.size());
        screenInner_.resize(linePoints_.size());
        for (std::size_t i = 0; i < localPoints_.size(); ++i) screen_[i] = m.apply(localPoints_[i]);
        for (std::size_t i = 0; i < linePoints_.size(); ++i) screenInner_[i] = m.apply(linePoints_[i]);
        if (style.gradient) {
            // Both edges take their colours from the same vertical span: the outer one.
            computeFillColors(style, localPoints_, fillColors_);
            fillColorsInner_.resize(linePoints_.size());
            float lo = center.y - ro, span = 2.0f * ro;
            for (std::size_t i = 0; i < linePoints_.size(); ++i)
                fillColorsInner_[i] = Rgba8::from(Color::lerp(style.fillBottom, style.fill, (linePoints_[i].y - lo) / span));
        } else {
            computeFillColors(style, localPoints_, fillColors_);
            fillColorsInner_.assign(linePoints_.size(), Rgba8::from(style.fill));
        }
        // Each edge may move inwards by almost half the band's thickness, so the two never meet:
        // radii 20 and 12 at scale 1 allow 3.996 pixels.
        float maxInset = (ro - ri) * minScale(m) * 0.5f * 0.999f;
        beginFlat();
        std::uint32_t outer = emitRings(screen_, fillColors_, rings, ringCount, outline, false, maxInset);
        // Inverted, so that the hole's outline and fringe grow towards the centre, away from the
        // filled band.
        std::uint32_t inner = emitRings(screenInner_, fillColorsInner_, rings, ringCount, outline, true, maxInset);
        if (!fillVisible) return;
        const auto count = static_cast<std::uint32_t>(segments);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t j = (i + 1) % count;
            // Joins ring 0 of both edges, which are the fill's own borders. Every point must still
            // be present for the indices to pair, which is why dedupe() is not used here.
            list_->addQuad(outer + i, outer + j, inner + j, inner + i);
        }
        return;
    }

    // The slice gets its share of a full circle's segments, 84 becoming 21 for 90 degrees, and no
    // fewer than two.
    int arcSegments = std::max(2, static_cast<int>(std::ceil(segments * std::fabs(sweepDegrees) / 360.0f)));
    localPoints_.clear();
    appendArc(center, {ro, ro}, start, sweep, arcSegments, true);
    float maxInset;
    if (pie) {
        localPoints_.push_back(center);
        // The circle inscribed in the slice bounds how far the fill may shrink.
        float s = std::sin(std::min(std::fabs(sweep), kPi) * 0.5f);
        // The circle inscribed in a slice of radius R has the radius R * s / (1 + s). A quarter of
        // radius 10 has s = 0.707 and allows about 4.1; from a half turn upwards s stays at 1 and
        // the limit at R / 2.
        maxInset = ro * minScale(m) * s / (1.0f + s) * 0.999f;
    } else {
        // The inner arc runs backwards from the outer one's end, so that both form a single closed
        // contour.
        appendArc(center, {ri, ri}, start + sweep, -sweep, arcSegments, true);
        maxInset = (ro - ri) * minScale(m) * 0.5f * 0.999f;
    }
    screen_.resize(localPoints_.size());
    for (std::size_t i = 0; i < localPoints_.size(); ++i) screen_[i] = m.apply(localPoints_[i]);
    computeFillColors(style, localPoints_, fillColors_);
    beginFlat();
    std::uint32_t base = emitRings(screen_, fillColors_, rings, ringCount, outline, false, maxInset);
    if (!fillVisible) return;
    const auto arcPoints = static_cast<std::uint32_t>(arcSegments + 1);
    if (pie) {
        // Fanned from the apex: slices wider than a half turn are not convex, but every point sees the apex.
        std::uint32_t apex = base + arcPoints;
        for (std::uint32_t i = 0; i + 1 < arcPoints; ++i) list_->addTriangle(apex, base + i, base + i + 1);
    } else {
        const std::uint32_t last = 2 * arcPoints - 1;
        // Because the inner arc is reversed, outer point i faces base + last - i. With three
        // points per arc, 0 faces 5, 1 faces 4 and 2 faces 3.
        for (std::uint32_t i = 0; i + 1 < arcPoints; ++i)
            list_->addQuad(base + i, base + i + 1, base + last - (i + 1), base + last - i);
    }
}

// Adds half a disc at a line's end, swept from normal through back to the opposite normal, where
// back points away from the line. Passing the end's own core and outer widths makes the cap's rim
// and fringe meet those of the strip.
void ShapeBuilder::roundCap(Vec2 p, Vec2 back, Vec2 normal, float core, float outer, Rgba8 color, bool antialias) {
    float a0 = std::atan2(normal.y, normal.x);
    // The sign picks the half turn that passes through back; the other one would lie on top of the
    // line.
    float sweep = Vec2::cross(normal, back) >= 0 ? kPi : -kPi;
    int segments = std::max(4, circleSegments(antialias ? outer : core) / 2);
    double step = static_cast<double>(sweep) / segments;
    double cs = std::cos(step), sn = std::sin(step), x = std::cos(a0), y = std::sin(a0);
    std::uint32_t center = vertex(p, color);
    std::uint32_t first = 0;
    Rgba8 clear = scaledAlpha(color, 0);
    for (int k = 0; k <= segments; ++k) {
        Vec2 dir{static_cast<float>(x), static_cast<float>(y)};
        std::uint32_t c = vertex(p + dir * core, color);
        if (antialias) vertex(p + dir * outer, clear);
        if (k == 0) first = c;
        double nx = x * cs - y * sn;
        y = x * sn + y * cs;
        x = nx;
    }
    // With anti-aliasing, each step added a solid vertex and then a clear one, so c0 + 1 is the
    // fringe vertex next to c0.
    const std::uint32_t stride = antialias ? 2 : 1;
    for (int k = 0; k < segments; ++k) {
        std::uint32_t c0 = first + static_cast<std::uint32_t>(k) * stride, c1 = c0 + stride;
        list_->addTriangle(center, c0, c1);
        if (antialias) list_->addQuad(c0, c1, c1 + 1, c0 + 1);
    }
}

// Draws a connected line whose width and colour run from start to end by distance travelled. A
// first pass measures the segments, a second adds a cross-section of vertices per point, and a
// third joins the sections with quads. Round caps come last, on open lines only.
void ShapeBuilder::lineStrip(const Affine2& model, std::span<const Vec2> points, const LineStyle& style) {
    if (style.startColor.a <= 0 && style.endColor.a <= 0) return;  // nothing to see, nothing to fill
    Affine2 m = view_ * model;
    linePoints_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) linePoints_[i] = m.apply(points[i]);
    dedupe(linePoints_, nullptr, style.loop);
    const std::size_t n = linePoints_.size();
    if (n < 2) return;
    // A loop that has fewer than three distinct points is drawn as an open line, since its closing
    // segment would retrace the first.
    const bool closed = style.loop && n >= 3;
    const std::size_t segmentCount = closed ? n : n - 1;

    // Holds the distance from the start to each point. For a loop, total includes the closing
    // segment, so the last point lies short of t = 1.
    lineLengths_.resize(n);
    lineNormals_.resize(segmentCount);
    float total = 0;
    for (std::size_t s = 0; s < segmentCount; ++s) {
        Vec2 d = linePoints_[(s + 1) % n] - linePoints_[s];
        lineLengths_[s] = total;
        total += d.length();
        d = d.normalized();
        // The segment's direction turned a quarter towards +y from +x, which puts positive lane
        // offsets on the left of the line.
        lineNormals_[s] = {-d.y, d.x};
    }
    if (!closed) lineLengths_[n - 1] = total;

    const bool aa = style.antialias;
    // Lanes are the vertices across the line from right to left: fringe, core, core, fringe, or
    // just the two core edges without anti-aliasing.
    const int lanes = aa ? 4 : 2;
    const float f = aa ? kFringe : 0.0f;
    // Per point: the section the incoming segment ends on, then the one the outgoing starts from.
    sections_.resize(n * 2 * static_cast<std::size_t>(lanes));
    beginFlat();
    Rgba8 startColor{}, endColor{};
    float startCore = 0, startOuter = 0, endCore = 0, endOuter = 0;

    for (std::size_t i = 0; i < n; ++i) {
        float t = total > 0 ? lineLengths_[i] / total : 0.0f;
        float halfWidth = 0.5f * std::max(toPixels(math::lerp(style.startWidth, style.endWidth, t), style.units), 0.0f);
        // A width of 4 pixels gives a core of 1.5 and an outer edge of 2.5 to each side. At a
        // width of 0.5 the core is 0, the outer edge 1 and the alpha 0.5.
        float core = aa ? std::max(halfWidth - 0.5f * f, 0.0f) : halfWidth;
        float outer = core + f;
        // Lines thinner than the fringe fade instead of shrinking below a pixel.
        float alpha = aa && 2.0f * halfWidth < f ? 2.0f * halfWidth / f : 1.0f;
        Rgba8 color = Rgba8::from(Color::lerp(style.startColor, style.endColor, t), alpha);
        Rgba8 clear = scaledAlpha(color, 0);
        float laneOffset[4], laneAlpha[4];
        if (aa) {
            laneOffset[0] = -outer, laneOffset[1] = -core, laneOffset[2] = core, laneOffset[3] = outer;
            laneAlpha[0] = 0, laneAlpha[1] = 1, laneAlpha[2] = 1, laneAlpha[3] = 0;
        } else {
            laneOffset[0] = -core, laneOffset[1] = core;
            laneAlpha[0] = laneAlpha[1] = 1;
        }
        // Fringe vertices use the line's own colour at zero alpha, so the edge fades without
        // changing hue.
        auto laneColor = [&](int lane) { return laneAlpha[lane] > 0 ? color : clear; };
        std::uint32_t* in = &sections_[i * 2 * static_cast<std::size_t>(lanes)];
        std::uint32_t* out = in + lanes;
        Vec2 p = linePoints_[i];

        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // The modulo makes a loop's first point follow its last segment; on an open line the
        // hasPrev and hasNext tests keep it from ever wrapping.
        Vec2 nPrev = hasPrev ? lineNormals_[(i + segmentCount - 1) % segmentCount] : Vec2{};
        Vec2 nNext = hasNext ? lineNormals_[i % segmentCount] : Vec2{};
        Vec2 dir;
        bool bevel = false;
        Vec2 miter;
        if (!hasPrev) {
            dir = nNext;
        } else if (!hasNext) {
            dir = nPrev;
        } else {
            Vec2 sum = nPrev + nNext;
            float len = sum.length();
            if (len > 1e-3f) {
                miter = sum / len;
                // To keep the line's width through a join, the mitre must be 1 / cos(half the
                // turn) long: 1.41 for a right angle. The limit of 2 is reached at a turn of 120
                // degrees.
                float scale = 1.0f / std::max(Vec2::dot(miter, nNext), 1e-4f);
                if (scale <= kLineMiterLimit) dir = miter * scale;
                else bevel = true, miter = miter * std::min(scale, kInnerMiterLimit);
            } else {
                // The mitre stays at zero here, so the inner lanes gather on the point itself.
                bevel = true;  // the line turns straight back
            }
        }
        if (!bevel) {
            // Both sections share the same vertices, so the neighbouring segments meet without a
            // gap or an overlap.
            for (int l = 0; l < lanes; ++l) in[l] = out[l] = vertex(p + dir * laneOffset[l], laneColor(l));
        } else {
            // Turns each normal back into its segment's direction; the sign of their cross product
            // tells which way the line bends.
            Vec2 dPrev{nPrev.y, -nPrev.x}, dNext{nNext.y, -nNext.x};
            bool leftTurn = Vec2::cross(dPrev, dNext) > 0;
            // The inner side meets at the mitre point; the outer side gets a bevel wedge.
            int innerFrom = leftTurn ? lanes / 2 : 0, innerTo = leftTurn ? lanes : lanes / 2;
            int outerFrom = leftTurn ? 0 : lanes / 2, outerTo = leftTurn ? lanes / 2 : lanes;
            for (int l = innerFrom; l < innerTo; ++l) in[l] = out[l] = vertex(p + miter * laneOffset[l], laneColor(l));
            for (int l = outerFrom; l < outerTo; ++l) in[l] = vertex(p + nPrev * laneOffset[l], laneColor(l));
            for (int l = outerFrom; l < outerTo; ++l) out[l] = vertex(p + nNext * laneOffset[l], laneColor(l));
            int innerCore = leftTurn ? lanes / 2 : lanes / 2 - 1;
            int outerCore = leftTurn ? lanes / 2 - 1 : lanes / 2;
            // Closes the gap that opens between the two outer core edges; the quad below does the
            // same for the fringe. On a left turn with four lanes these are lanes 2, 1 and 0 for
            // inner core, outer core and fringe.
            list_->addTriangle(in[innerCore], in[outerCore], out[outerCore]);
            if (aa) {
                int fringe = leftTurn ? 0 : lanes - 1;
                list_->addQuad(in[fringe], in[outerCore], out[outerCore], out[fringe]);
            }
        }
        if (i == 0) startColor = color, startCore = core, startOuter = outer;
        if (i + 1 == n) endColor = color, endCore = core, endOuter = outer;
    }
    // A single segment's core is one quad that overlaps nothing else of the line: when it is large
    // and opaque it goes into an unblended batch after the fringes (backdrops are such lines).
    const int core = lanes / 2 - 1;
    // The area is the length times the mean core width, and (2 * start + 2 * end) / 2 is start +
    // end: a length of 100 with cores of 5 and 5 covers 1000 pixels. Both ends must be opaque, so
    // the colours between them are too.
    const bool unblendedCore = pixelSavings_ && n == 2 && !closed && startColor.a == 255 && endColor.a == 255 &&
                               total * (startCore + endCore) >= kUnblendedMinPixels;
    for (std::size_t s = 0; s < segmentCount; ++s) {
        // Each segment runs from its first point's outgoing section to the next point's incoming
        // one. The two differ at bevels only, where the wedge lies between them.
        const std::uint32_t* a = &sections_[s * 2 * static_cast<std::size_t>(lanes)] + lanes;
        const std::uint32_t* b = &sections_[((s + 1) % n) * 2 * static_cast<std::size_t>(lanes)];
        for (int l = 0; l + 1 < lanes; ++l)
            if (!(unblendedCore && l == core)) list_->addQuad(a[l], a[l + 1], b[l + 1], b[l]);
    }
    if (unblendedCore) {
        // Taken before begin(), as in fillFan(), because the stored indices belong to the batch
        // that is about to end. The corners are then copied, since a batch cannot refer to
        // another's vertices.
        const std::uint32_t batchStart = list_->batches().back().firstVertex;
        const std::uint32_t* a = &sections_[lanes];
        const std::uint32_t* b = &sections_[2 * static_cast<std::size_t>(lanes)];
        const std::uint32_t corners[4] = {a[core], a[core + 1], b[core + 1], b[core]};
        list_->begin(nullptr, true);
        std::uint32_t first = 0;
        for (int k = 0; k < 4; ++k) {
            const DrawVertex v = list_->vertices()[batchStart + corners[k]];
            const std::uint32_t i = list_->addVertex(v.position, v.color, flatUv_);
            if (k == 0) first = i;
        }
        list_->addQuad(first, first + 1, first + 2, first + 3);
        // Goes back to a blended batch, because the caps that may follow have fringes that need
        // blending.
        beginFlat();
    }
    if (style.roundCaps && !closed) {
        Vec2 n0 = lineNormals_[0], n1 = lineNormals_[segmentCount - 1];
        // The first cap looks against the line's direction and the last along it; both vectors are
        // recovered from the segment normals.
        roundCap(linePoints_[0], {-n0.y, n0.x}, n0, startCore, startOuter, startColor, aa);
        roundCap(linePoints_[n - 1], {n1.y, -n1.x}, n1, endCore, endOuter, endColor, aa);
    }
}

void ShapeBuilder::line(const Affine2& model, Vec2 a, Vec2 b, const LineStyle& style) {
    const Vec2 pts[2] = {a, b};
    lineStrip(model, pts, style);
}

// Fills separate triangles of one colour, three points each, with no soft edges. One or two points
// left over at the end are ignored.
void ShapeBuilder::triangles(const Affine2& model, std::span<const Vec2> points, Color color) {
    Affine2 m = view_ * model;
    Rgba8 c = Rgba8::from(color);
    beginFlat();
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        std::uint32_t a = vertex(m.apply(points[i]), c);
        vertex(m.apply(points[i + 1]), c);
        vertex(m.apply(points[i + 2]), c);
        list_->addTriangle(a, a + 1, a + 2);
    }
}

void ShapeBuilder::triangles(const Affine2& model, std::span<const Vec2> points, std::span<const Color> colors) {
    Affine2 m = view_ * model;
    beginFlat();
    // The shorter of the two spans decides, so a missing colour drops its triangle instead of
    // being read past the end.
    std::size_t count = std::min(points.size(), colors.size());
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        std::uint32_t a = vertex(m.apply(points[i]), Rgba8::from(colors[i]));
        vertex(m.apply(points[i + 1]), Rgba8::from(colors[i + 1]));
        vertex(m.apply(points[i + 2]), Rgba8::from(colors[i + 2]));
        list_->addTriangle(a, a + 1, a + 2);
    }
}

void ShapeBuilder::texturedQuad(const Affine2& model, const Texture* texture, Vec2 min, Vec2 max, Color tint,
                                Vec2 uvMin, Vec2 uvMax, bool flipX) {
    if (!texture || Rgba8::from(tint).a == 0) return;
    Affine2 m = view_ * model;
    // Mirrors the picture by exchanging its u coordinates; the quad keeps its place, unlike the
    // flips in fullTransform().
    if (flipX) std::swap(uvMin.x, uvMax.x);
    // The corners start at the largest y because uvMin.y, the picture's first row, belongs at the
    // top of a y-up quad. The uvs below must keep the same order.
    const Vec2 corners[4] = {m.apply({min.x, max.y}), m.apply({max.x, max.y}), m.apply({max.x, min.y}), m.apply({min.x, min.y})};
    const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    list_->addTexturedQuad(texture, corners, uvs, Rgba8::from(tint));
}

void ShapeBuilder::text(const Affine2& model, const Texture* texture, Vec2 position, Vec2 pivot, Color color,
                        float unitsPerPixel) {
    if (!texture) return;
    textQuad(model, texture, {static_cast<float>(texture->width), static_cast<float>(texture->height)}, {0, 0}, {1, 1},
             position, pivot, color, unitsPerPixel);
}

// The same for text that takes up only part of its texture: the pixel size and uv range come from
// the entry, not from the whole texture.
void ShapeBuilder::text(const Affine2& model, const TextTexture& text, Vec2 position, Vec2 pivot, Color color,
                        float unitsPerPixel) {
    if (!text.texture) return;
    textQuad(model, text.texture, {static_cast<float>(text.width), static_cast<float>(text.height)}, text.uvMin,
             text.uvMax, position, pivot, color, unitsPerPixel);
}

void ShapeBuilder::textQuad(const Affine2& model, const Texture* texture, Vec2 pixels, Vec2 uvMin, Vec2 uvMax,
                            Vec2 position, Vec2 pivot, Color color, float unitsPerPixel) {
    if (Rgba8::from(color).a == 0) return;
    Vec2 size{pixels.x * unitsPerPixel, pixels.y * unitsPerPixel};
    // The pivot is the fraction of the size that lies left of and below position. A text of 100 x
    // 20 pixels at 0.01 units per pixel measures 1 x 0.2; with pivot (0.5, 1) at the origin its
    // lower corner is (-0.5, -0.2).
    Vec2 min{position.x - pivot.x * size.x, position.y - pivot.y * size.y};
    Vec2 max = min + size;
    Affine2 m = view_ * model;
    const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    Vec2 corners[4] = {m.apply({min.x, max.y}), m.apply({max.x, max.y}), m.apply({max.x, min.y}), m.apply({min.x, min.y})};
    // Drawn one texel per pixel, the text stays sharp only on whole pixels.
    Vec2 extent = corners[2] - corners[0];
    // Snaps only when the quad covers as many pixels as the text has texels and its top edge is
    // level; scaled or turned text is left where it is.
    if (std::fabs(std::fabs(extent.x) - pixels.x) < 0.01f && std::fabs(std::fabs(extent.y) - pixels.y) < 0.01f &&
        std::fabs(corners[1].y - corners[0].y) < 1e-3f) {
        // One shift for all four corners keeps the size exact: a first corner at (10.3, 7.6) moves
        // the whole quad by (-0.3, 0.4).
        Vec2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        for (Vec2& c : corners) c += shift;
    }
    list_->addTexturedQuad(texture, corners, uvs, Rgba8::from(color));
}

}  // namespace engine
