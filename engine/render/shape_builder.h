#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_list.h"

namespace engine {

class ShapeAtlas;
struct TextTexture;

enum class WidthUnits { Pixels, World };

// Where an outline sits against the shape's edge.
enum class OutlinePlacement { Outside, Centered, Inside };

struct Outline {
    Color color = Color::black();
    float width = 0;  // 0: no outline; widths under a pixel draw one pixel wide
    WidthUnits units = WidthUnits::Pixels;
    OutlinePlacement placement = OutlinePlacement::Outside;
};

struct ShapeStyle {
    Color fill = Color::white();
    // Vertical gradient in the shape's own space: `fill` at its top, `fillBottom` at its bottom.
    bool gradient = false;
    Color fillBottom = Color::white();
    Outline outline;
    // Mirrors about the local origin (the object's pivot), as a sprite flip does.
    bool flipX = false, flipY = false;
    // A one-pixel soft fringe on every edge: smooth circles without multisampling.
    bool antialias = true;
    // What is drawn next covers this shape's inside opaquely, up to the soft edge of the same
    // contour (an outline drawn before its own opaque fill): rectangles and polygons then leave
    // their inside out and draw only the band from the soft edge outwards.
    bool insideCovered = false;

    static ShapeStyle solid(Color fill) {
        ShapeStyle s;
        s.fill = fill;
        return s;
    }
    ShapeStyle& withOutline(Color color, float width, WidthUnits units = WidthUnits::Pixels) {
        outline.color = color;
        outline.width = width;
        outline.units = units;
        return *this;
    }
};

struct LineStyle {
    float startWidth = 1, endWidth = 1;  // full widths at the first and last point
    WidthUnits units = WidthUnits::Pixels;
    Color startColor = Color::white(), endColor = Color::white();  // blended along the length
    bool loop = false;       // joins the last point back to the first
    bool roundCaps = false;  // half discs at both ends (open strips)
    bool antialias = true;
};

enum class CapsuleDirection { Vertical, Horizontal };

// Where a text's anchor point sits on its block, as named by text components.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Tessellates shapes into a DrawList. Every shape is given in its own y-up local space and placed
// by `model` (local -> world); the view (world -> window pixels, y down) is shared by all shapes
// of a camera. Outlines and edges are computed in pixels after the transform, so they stay crisp
// at any scale. Scratch buffers are reused: steady frames allocate nothing.
class ShapeBuilder {
public:
    explicit ShapeBuilder(DrawList& list, const Affine2& view = Affine2::identity());

    void setDrawList(DrawList& list) { list_ = &list; }
    DrawList& drawList() const { return *list_; }
    void setView(const Affine2& view) { view_ = view; }
    const Affine2& view() const { return view_; }
    float pixelsPerWorldUnit() const { return view_.meanScale(); }
    // With an atlas, opaque anti-aliased circles, near-round ellipses, capsules and rounded boxes
    // become textured quads (the outline a larger copy behind the fill) and all geometry shares
    // the atlas texture, so it batches; without one (or for gradients, translucent outlined
    // fills, very large radii) everything is tessellated.
    void setAtlas(const ShapeAtlas* atlas);
    const ShapeAtlas* atlas() const { return atlas_; }
    // Pixel savings that leave the picture as it is (on by default; off for comparisons): the
    // opaque inside of a large shape goes into an unblended batch, and insides marked
    // ShapeStyle::insideCovered are left out.
    void setPixelSavings(bool on) { pixelSavings_ = on; }
    bool pixelSavings() const { return pixelSavings_; }
    // Rectangles whose edges run along the pixel grid are drawn without the soft fringe (on by
    // default): such edges have no steps for a fringe to smooth, only a sub-pixel position.
    void setCrispAxisAlignedEdges(bool on) { crispAxisAlignedEdges_ = on; }
    bool crispAxisAlignedEdges() const { return crispAxisAlignedEdges_; }
    // Opaque insides smaller than this many pixels stay in the blended batch: they cannot cover a
    // raster tile, and a batch switch costs more than blending them.
    static constexpr float kUnblendedMinPixels = 256.0f * 256.0f;

    void rect(const Affine2& model, Vec2 center, Vec2 size, const ShapeStyle& style);
    void gradientRect(const Affine2& model, Vec2 center, Vec2 size, Color top, Color bottom, const Outline& outline = {});
    // Corner radius is clamped to half the shorter side.
    void roundedBox(const Affine2& model, Vec2 center, Vec2 size, float cornerRadius, const ShapeStyle& style);
    void circle(const Affine2& model, Vec2 center, float radius, const ShapeStyle& style);
    void ellipse(const Affine2& model, Vec2 center, Vec2 radii, const ShapeStyle& style);
    // A segment from a to b swept by a disc of `radius`.
    void capsule(const Affine2& model, Vec2 a, Vec2 b, float radius, const ShapeStyle& style);
    // A capsule filling `size`; the round ends lie along `direction` (a circle when too short).
    void capsule(const Affine2& model, Vec2 center, Vec2 size, CapsuleDirection direction, const ShapeStyle& style);
    // A convex polygon, either winding.
    void polygon(const Affine2& model, std::span<const Vec2> points, const ShapeStyle& style);
    // An annulus, or an arc of it from `startDegrees` sweeping `sweepDegrees` counter-clockwise
    // (negative sweeps go clockwise): radial fills are arcs with a growing sweep. An inner radius
    // of 0 gives a pie slice.
    void ring(const Affine2& model, Vec2 center, float innerRadius, float outerRadius, const ShapeStyle& style,
              float startDegrees = 90.0f, float sweepDegrees = 360.0f);
    // A polyline with width and colour blended from its start to its end; mitred joins, bevelled
    // where they get too sharp.
    void lineStrip(const Affine2& model, std::span<const Vec2> points, const LineStyle& style);
    void line(const Affine2& model, Vec2 a, Vec2 b, const LineStyle& style);
    // Raw triangles, every three points one triangle, no outline or fringe.
    void triangles(const Affine2& model, std::span<const Vec2> points, Color color);
    void triangles(const Affine2& model, std::span<const Vec2> points, std::span<const Color> colors);

    // A texture stretched over the local rectangle min..max; uv (0,0) is the image's top left.
    void texturedQuad(const Affine2& model, const Texture* texture, Vec2 min, Vec2 max, Color tint,
                      Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}, bool flipX = false);
    // A text texture (white glyphs tinted by `color`), `unitsPerPixel` local units per texture
    // pixel, placed so that `pivot` of its block (0,0 bottom left .. 1,1 top right) is at `position`.
    void text(const Affine2& model, const Texture* texture, Vec2 position, Vec2 pivot, Color color,
              float unitsPerPixel = 1.0f);
    // The same for a cached text, which is a rectangle of a shared page texture.
    void text(const Affine2& model, const TextTexture& text, Vec2 position, Vec2 pivot, Color color,
              float unitsPerPixel = 1.0f);
    static Vec2 pivotOf(TextAnchor anchor);

    // Segments of a full circle of this radius in pixels (a multiple of 4, at least 8), so that
    // the polygon never strays more than about a third of a pixel from the true circle.
    static int circleSegments(float radiusPixels);

private:
    struct Ring {
        float offset;  // pixels along the outward normal
        bool outline;  // outline colour, else the per-vertex fill colour
        float alpha;   // alpha scale (0 for the outer edge of a fringe)
    };
    enum class Fill { Fan, Strip, None };

    void beginFlat();
    // Adds the fan from `centre` over `count` contour vertices starting at `first` (indices in
    // the current batch). `unblended` (every vertex opaque): the fan goes into an unblended batch,
    // its rim copied there unless the current batch is one already.
    void fillFan(std::uint32_t first, std::uint32_t count, Vec2 centre, Rgba8 centreColor, bool unblended);
    std::uint32_t vertex(Vec2 position, Rgba8 color) { return list_->addVertex(position, color, flatUv_); }
    // Outline (expansion in pixels of the outer and inner edge) when the atlas can draw this
    // style; false when it must be tessellated.
    bool atlasStyle(const ShapeStyle& style, const Affine2& m, float& outerPixels, float& innerPixels) const;
    // An atlas disc stretched over the local ellipse; false when no level suits its size.
    // An outline layer leaves out what the opaque fill drawn over it will hide: the rectangle
    // `hole` (half extents about the centre), the capsule's middle band |offset| < `hole`, the
    // box's centre patch. The rasteriser pays for every pixel of every layer.
    bool atlasDisc(const Affine2& m, Vec2 center, Vec2 radii, Rgba8 color, Vec2 hole = {});
    bool atlasCapsule(const Affine2& m, Vec2 a, Vec2 b, float radius, Rgba8 color, float hole = 0);
    bool atlasBox(const Affine2& m, Vec2 center, Vec2 half, float radius, Rgba8 color, bool skipCentre = false);
    // True when the atlas cannot draw a round shape of these local radii under `m` whatever its
    // colours: every pass of it (an outlined part's silhouette and fill) is then tessellated
    // along the same contour.
    bool neverFromAtlas(const Affine2& m, float meanRadius, float minRadius, bool antialias) const;
    // How far (in the shape's local units, as a fraction of `radiusPixels`' local radius) an atlas
    // fill of this many pixels is surely opaque under bilinear filtering.
    float atlasOpaqueFraction(float radiusPixels) const;
    Affine2 fullTransform(const Affine2& model, const ShapeStyle& style) const;
    float toPixels(float width, WidthUnits units) const;
    // Fills and outlines the closed contour in localPoints_; `maxInset` bounds inward offsets.
    // `mayLeaveInside`: the caller's shape has the same contour in its fill pass whatever draws
    // it, so ShapeStyle::insideCovered may be honoured.
    void drawContour(const Affine2& transform, const ShapeStyle& style, float maxInset, bool mayLeaveInside = false);
    // Contour in screen_, fill colours in fillColors_: emits the ring stack and returns the first
    // vertex of its innermost (fill) ring; `flip` turns the normals inwards (holes).
    std::uint32_t emitRings(std::span<const Vec2> pts, std::span<const Rgba8> fills, const Ring* rings,
                            int ringCount, Rgba8 outline, bool invert, float maxInset);
    int buildRings(const ShapeStyle& style, Ring rings[4], bool& hasOutline) const;
    void computeFillColors(const ShapeStyle& style, std::span<const Vec2> local, std::vector<Rgba8>& out) const;
    void appendArc(Vec2 center, Vec2 radii, float startRad, float sweepRad, int segments, bool includeEnd);
    void dedupe(std::vector<Vec2>& pts, std::vector<Vec2>* parallel, bool closed) const;
    void roundCap(Vec2 p, Vec2 back, Vec2 normal, float core, float outer, Rgba8 color, bool antialias);
    void textQuad(const Affine2& model, const Texture* texture, Vec2 pixels, Vec2 uvMin, Vec2 uvMax, Vec2 position,
                  Vec2 pivot, Color color, float unitsPerPixel);

    DrawList* list_;
    Affine2 view_;
    const ShapeAtlas* atlas_ = nullptr;
    bool pixelSavings_ = true;
    bool crispAxisAlignedEdges_ = true;
    Vec2 flatUv_;
    std::vector<Vec2> localPoints_, screen_, screenInner_, normals_, linePoints_, lineNormals_;
    std::vector<Rgba8> fillColors_, fillColorsInner_;
    std::vector<float> lineLengths_;
    std::vector<std::uint32_t> sections_;
};

}  // namespace engine
