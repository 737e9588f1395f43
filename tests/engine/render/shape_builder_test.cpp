/*
 * Checks the geometry that shape drawing produces by reading back the vertices, indices and
 * batches of a draw list. The fixture ties one builder to one list, so a draw call adds to what is
 * already there and a test that measures several cases clears the list in between. Free helpers
 * reduce the list to distances, vertex lookups and index checks, which the tests compare with
 * radii, widths and half-pixel fringes worked out by hand. Settings such as the view stay with the
 * builder when the list is cleared.
 */
#include "engine/render/shape_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// Every index of every batch names a vertex of that batch.
void expectValidIndices(const DrawList& list) {
    // Indices are relative to their own batch, so they are compared with the batch's vertex count
    // and not the list's. A failed ASSERT leaves this helper only; the calling test carries on.
    for (const DrawBatch& b : list.batches()) {
        ASSERT_LE(b.firstVertex + b.vertexCount, list.vertexCount());
        ASSERT_EQ(b.indexCount % 3, 0u);
        for (std::uint32_t i = 0; i < b.indexCount; ++i) ASSERT_LT(list.indices()[b.firstIndex + i], b.vertexCount);
    }
}

// Starts from 0, so an empty list gives 0. With opaqueOnly the vertices below full alpha are left
// out, which drops the transparent fringe and measures the solid part of a shape.
float maxDistance(const DrawList& list, Vec2 c, bool opaqueOnly = false) {
    float d = 0;
    for (const DrawVertex& v : list.vertices())
        if (!opaqueOnly || v.color.a == 255) d = std::max(d, Vec2::distance(v.position, c));
    return d;
}

float minDistance(const DrawList& list, Vec2 c) {
    float d = 1e9f;
    for (const DrawVertex& v : list.vertices()) d = std::min(d, Vec2::distance(v.position, c));
    return d;
}

bool hasVertexNear(const DrawList& list, Vec2 p, float eps = 1e-3f) {
    return std::any_of(list.vertices().begin(), list.vertices().end(),
                       [&](const DrawVertex& v) { return Vec2::distance(v.position, p) < eps; });
}

class ShapeBuilderTest : public ::testing::Test {
protected:
    DrawList list;
    ShapeBuilder shapes{list};
    const Affine2 id = Affine2::identity();
};

TEST_F(ShapeBuilderTest, CircleSegmentsGrowWithRadiusInQuarters) {
    int previous = 0;
    for (float r : {0.0f, 1.0f, 5.0f, 20.0f, 60.0f, 200.0f, 800.0f}) {
        // The minimum of eight is not enough for every radius: at 5 it would leave a gap of 5 * (1
        // - cos(22.5 degrees)) = 0.38, above the 0.34 allowed below, so twelve segments or more
        // are needed there.
        int n = ShapeBuilder::circleSegments(r);
        EXPECT_EQ(n % 4, 0) << r;
        EXPECT_GE(n, 8) << r;
        EXPECT_GE(n, previous) << r;
        // The polygon's edge midpoints stay within a third of a pixel of the circle.
        if (r > 1) { EXPECT_LE(r * (1 - std::cos(3.14159265f / n)), 0.34f) << r; }
        previous = n;
    }
    EXPECT_GT(ShapeBuilder::circleSegments(200), ShapeBuilder::circleSegments(20));
}

TEST_F(ShapeBuilderTest, FlatCircleCountsAndBounds) {
    ShapeStyle style = ShapeStyle::solid(Color::rgb(255, 0, 0));
    style.antialias = false;
    shapes.circle(id, {100, 100}, 50, style);
    int n = ShapeBuilder::circleSegments(50);
    EXPECT_EQ(list.vertexCount(), static_cast<std::size_t>(n + 1));  // rim + centre
    EXPECT_EQ(list.triangleCount(), static_cast<std::size_t>(n));
    EXPECT_NEAR(maxDistance(list, {100, 100}), 50.0f, 1e-3f);
    EXPECT_TRUE(hasVertexNear(list, {100, 100}));
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, AntialiasedCircleAddsAFringeOfHalfAPixelEachWay) {
    shapes.setPixelSavings(false);  // one batch: the fill's rim is not copied into an unblended one
    shapes.circle(id, {100, 100}, 50, ShapeStyle::solid(Color::white()));
    int n = ShapeBuilder::circleSegments(50);
    // Two rings of n vertices, at 49.5 and 50.5, plus the centre. The fan gives n triangles and
    // the band between the rings two for each of its n quads, 3n together.
    EXPECT_EQ(list.vertexCount(), static_cast<std::size_t>(2 * n + 1));
    EXPECT_EQ(list.triangleCount(), static_cast<std::size_t>(3 * n));
    EXPECT_NEAR(maxDistance(list, {100, 100}), 50.5f, 0.01f);
    EXPECT_NEAR(maxDistance(list, {100, 100}, true), 49.5f, 0.01f);
    for (const DrawVertex& v : list.vertices())
        if (Vec2::distance(v.position, {100, 100}) > 50) { EXPECT_EQ(v.color.a, 0); }
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, OutlineLiesOutsideTheFillByDefault) {
    shapes.circle(id, {0, 0}, 40, ShapeStyle::solid(Color::rgb(255, 0, 0)).withOutline(Color::black(), 6));
    float fillReach = 0, outlineReach = 0;
    for (const DrawVertex& v : list.vertices()) {
        float d = v.position.length();
        // Fill red is 255 and outline black has red 0, so the red channel tells them apart. The
        // alpha test then keeps the transparent outer ring out of the outline's reach.
        if (v.color.r == 255) fillReach = std::max(fillReach, d);
        else if (v.color.a == 255) outlineReach = std::max(outlineReach, d);
    }
    EXPECT_NEAR(fillReach, 39.5f, 0.01f);
    // Offset corners of the polygon sit slightly beyond the offset circle (mitre of a tiny angle).
    EXPECT_NEAR(outlineReach, 45.5f, 0.05f);
    EXPECT_NEAR(maxDistance(list, {0, 0}), 46.5f, 0.05f);
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, OutlinePlacementAndUnits) {
    // The outer edge moves out by the whole width, half of it or nothing, depending on the
    // placement, and the fringe adds half a pixel: centred, 30 + 8 / 2 + 0.5 = 34.5.
    struct Case {
        OutlinePlacement placement;
        WidthUnits units;
        float view, expectedReach;  // reach of the outermost (transparent) ring
    } cases[] = {
        {OutlinePlacement::Outside, WidthUnits::Pixels, 1, 30 + 8 + 0.5f},
        {OutlinePlacement::Centered, WidthUnits::Pixels, 1, 30 + 4 + 0.5f},
        {OutlinePlacement::Inside, WidthUnits::Pixels, 1, 30 + 0.5f},
        // 8 world units at 2 pixels per unit, around a circle of 30 units = 60 pixels.
        {OutlinePlacement::Outside, WidthUnits::World, 2, 60 + 16 + 0.5f},
    };
    for (const Case& c : cases) {
        list.clear();
        shapes.setView(Affine2::scaling({c.view, c.view}));
        ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 8, c.units);
        style.outline.placement = c.placement;
        shapes.circle(id, {0, 0}, 30, style);
        EXPECT_NEAR(maxDistance(list, {0, 0}), c.expectedReach, 0.02f) << static_cast<int>(c.placement);
    }
}

TEST_F(ShapeBuilderTest, RectangleCounts) {
    shapes.setCrispAxisAlignedEdges(false);  // the soft fringe's rings are what is counted here
    ShapeStyle flat = ShapeStyle::solid(Color::white());
    flat.antialias = false;
    // A ring has four corners and a band between two rings four quads, or eight triangles. Outline
    // and antialiasing together make four rings and three bands around the centre fan: 4 * 4 + 1 =
    // 17 vertices and 4 + 3 * 8 = 28 triangles.
    struct Case {
        ShapeStyle style;
        std::size_t vertices, triangles;
    } cases[] = {
        {flat, 4 + 1, 4},
        {ShapeStyle::solid(Color::white()), 8 + 1, 4 + 8},
        {ShapeStyle::solid(Color::white()).withOutline(Color::black(), 3), 16 + 1, 4 + 3 * 8},
    };
    for (const Case& c : cases) {
        list.clear();
        shapes.rect(id, {10, 10}, {20, 10}, c.style);
        EXPECT_EQ(list.vertexCount(), c.vertices);
        EXPECT_EQ(list.triangleCount(), c.triangles);
        expectValidIndices(list);
    }
    // A flat rectangle has its corners exactly where asked.
    list.clear();
    // The arguments are centre and size, so the box spans x from 10 - 10 to 10 + 10 and y from 10
    // - 5 to 10 + 5.
    shapes.rect(id, {10, 10}, {20, 10}, flat);
    for (Vec2 corner : {Vec2{0, 5}, Vec2{20, 5}, Vec2{20, 15}, Vec2{0, 15}}) EXPECT_TRUE(hasVertexNear(list, corner));
}

TEST_F(ShapeBuilderTest, FlipXMirrorsAboutThePivot) {
    const Vec2 triangle[3] = {{0, 0}, {40, 0}, {10, 30}};
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 2);
    Affine2 model = Affine2::translation({100, 50});
    shapes.polygon(model, triangle, style);
    std::vector<DrawVertex> plain = list.vertices();
    list.clear();
    style.flipX = true;
    shapes.polygon(model, triangle, style);
    ASSERT_EQ(list.vertexCount(), plain.size());
    // The pivot lands at x = 100, so a point at 100 + x must move to 100 - x, which is 200 minus
    // its old position: 140 goes to 60. Searching by position makes the order of the mirrored
    // vertices irrelevant.
    for (const DrawVertex& v : plain) EXPECT_TRUE(hasVertexNear(list, {200 - v.position.x, v.position.y}, 1e-3f)) << v.position.x;
}

TEST_F(ShapeBuilderTest, WindingAndMirroringViewsGiveTheSameOutlineReach) {
    const Vec2 ccw[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    const Vec2 cw[4] = {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 4);
    // The second view turns y upside down and so reverses the winding once more. With two point
    // orders this covers four combinations, and an outward direction taken from the order alone
    // would shrink some of them.
    for (Affine2 view : {Affine2::identity(), Affine2::bottomLeftToWindow(100)}) {
        for (auto* pts : {ccw, cw}) {
            list.clear();
            shapes.setView(view);
            shapes.polygon(Affine2::translation({50, 50}), std::span<const Vec2>(pts, 4), style);
            float minX = 1e9f, maxX = -1e9f;
            for (const DrawVertex& v : list.vertices()) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            // Outward: 10 + 4 + 0.5 on each side, never inward.
            EXPECT_NEAR(minX, 50 - 14.5f, 0.01f);
            EXPECT_NEAR(maxX, 50 + 14.5f, 0.01f);
        }
    }
}

// An inside outline 12 wide on a radius of 2 would put its inner edge at 2 - 12 = -10, ten units
// out on the far side. The limit of 2.5 plus tolerance fails if the inset crosses the centre that
// far.
TEST_F(ShapeBuilderTest, TinyShapesDoNotTurnInsideOut) {
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 12);
    style.outline.placement = OutlinePlacement::Inside;
    shapes.circle(id, {0, 0}, 2, style);
    EXPECT_LE(maxDistance(list, {0, 0}), 2.5f + 0.05f);
    expectValidIndices(list);
}

// One total at the end covers these calls together, since nothing clears the list between them.
// They include zero radius, too few points, no area, zero width, an arc of no sweep and a style
// that shows nothing.
TEST_F(ShapeBuilderTest, DegenerateInputsDrawNothing) {
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 2);
    const Vec2 two[2] = {{0, 0}, {5, 5}};
    const Vec2 collinear[3] = {{0, 0}, {5, 0}, {10, 0}};
    const Vec2 one[1] = {{3, 3}};
    shapes.circle(id, {0, 0}, 0, style);
    shapes.polygon(id, two, style);
    shapes.polygon(id, collinear, style);
    shapes.rect(id, {0, 0}, {0, 10}, style);
    shapes.lineStrip(id, one, LineStyle{});
    shapes.lineStrip(id, std::span<const Vec2>(), LineStyle{});
    shapes.ring(id, {0, 0}, 5, 10, style, 0, 0);
    ShapeStyle invisible = ShapeStyle::solid(Color::clear());
    shapes.circle(id, {0, 0}, 10, invisible);
    EXPECT_EQ(list.triangleCount(), 0u);
}

TEST_F(ShapeBuilderTest, HollowShapeDrawsOnlyItsOutline) {
    ShapeStyle style = ShapeStyle::solid(Color::clear()).withOutline(Color::black(), 4);
    style.antialias = false;
    shapes.circle(id, {0, 0}, 20, style);
    int n = ShapeBuilder::circleSegments(20);
    EXPECT_EQ(list.triangleCount(), static_cast<std::size_t>(2 * n));  // the band only, no fan
    EXPECT_NEAR(minDistance(list, {0, 0}), 20.0f, 1e-3f);
}

TEST_F(ShapeBuilderTest, GradientRunsFromTopToBottomOfTheShape) {
    ShapeStyle flat;
    flat.antialias = false;
    shapes.setView(Affine2::bottomLeftToWindow(100));  // local y up, window y down
    // The box covers window rows 30 to 70. At row 31 the blend is 1/40 of the way down, so red is
    // still about 249, above the 240 checked.
    shapes.gradientRect(id, {50, 50}, {40, 40}, Color::rgb(255, 0, 0), Color::rgb(0, 0, 255));
    for (const DrawVertex& v : list.vertices()) {
        if (v.color.a == 0) continue;
        if (v.position.y < 31) { EXPECT_GT(v.color.r, 240) << v.position.y; }  // top of the window = top of the shape
        if (v.position.y > 69) { EXPECT_GT(v.color.b, 240) << v.position.y; }
    }
}

TEST_F(ShapeBuilderTest, RingStaysBetweenItsRadii) {
    ShapeStyle style = ShapeStyle::solid(Color::white());
    shapes.ring(id, {0, 0}, 20, 30, style);
    EXPECT_NEAR(minDistance(list, {0, 0}), 19.5f, 0.01f);
    EXPECT_NEAR(maxDistance(list, {0, 0}), 30.5f, 0.01f);
    expectValidIndices(list);

    // A quarter arc from 0 degrees counter-clockwise stays in the first quadrant (y up).
    list.clear();
    style.antialias = false;
    shapes.ring(id, {0, 0}, 20, 30, style, 0, 90);
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
    // A pie slice fans from the centre.
    list.clear();
    shapes.ring(id, {0, 0}, 0, 30, style, 0, 270);
    EXPECT_TRUE(hasVertexNear(list, {0, 0}));
    EXPECT_NEAR(maxDistance(list, {0, 0}), 30.0f, 1e-3f);
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, CapsuleAndRoundedBoxBounds) {
    ShapeStyle style = ShapeStyle::solid(Color::white());
    style.antialias = false;
    shapes.capsule(id, {0, 0}, {100, 0}, 10, style);
    float minX = 1e9f, maxX = -1e9f, maxY = 0;
    for (const DrawVertex& v : list.vertices())
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x), maxY = std::max(maxY, std::fabs(v.position.y));
    EXPECT_NEAR(minX, -10, 1e-3f);
    EXPECT_NEAR(maxX, 110, 1e-3f);
    EXPECT_NEAR(maxY, 10, 1e-3f);

    list.clear();
    // The box reaches 50 and 20 from its centre and a corner arc is centred at (40, 10). The sharp
    // corner lies 14.14 from there, so the arc passes 14.14 - 10 = 4.14 from it, which meets the
    // 2.5 asked for below.
    shapes.roundedBox(id, {0, 0}, {100, 40}, 10, style);
    EXPECT_TRUE(hasVertexNear(list, {50, 0}, 10.01f));
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_LE(std::fabs(v.position.x), 50 + 1e-3f);
        EXPECT_LE(std::fabs(v.position.y), 20 + 1e-3f);
        // Corners are cut: nothing near the sharp corner of the box.
        EXPECT_GT(Vec2::distance({std::fabs(v.position.x), std::fabs(v.position.y)}, {50, 20}), 2.5f);
    }
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, StraightLineWidthAndEndColours) {
    LineStyle style;
    style.startWidth = style.endWidth = 10;
    style.startColor = Color::rgb(255, 0, 0);
    style.endColor = Color::rgb(0, 0, 255);
    shapes.line(id, {0, 0}, {100, 0}, style);
    EXPECT_EQ(list.vertexCount(), 8u);  // two sections of four lanes
    EXPECT_EQ(list.triangleCount(), 6u);
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_LE(std::fabs(v.position.y), 5.5f + 1e-3f);
        if (v.position.x < 1) { EXPECT_EQ(v.color.r, 255); }
        if (v.position.x > 99) { EXPECT_EQ(v.color.b, 255); }
    }
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, SharpJoinsAreBevelledNotSpiked) {
    LineStyle style;
    style.startWidth = style.endWidth = 10;
    // The path turns back at about 5.7 degrees. A mitre there would extend 5 / sin(2.86 degrees),
    // roughly 100 units past the corner.
    const Vec2 hairpin[3] = {{0, 0}, {100, 0}, {0, 10}};
    shapes.lineStrip(id, hairpin, style);
    // A mitre of this angle would reach far past x = 100; the bevel stays within half a width.
    for (const DrawVertex& v : list.vertices()) EXPECT_LE(v.position.x, 100 + 5.5f + 1e-3f);
    expectValidIndices(list);

    list.clear();
    const Vec2 gentle[3] = {{0, 0}, {100, 0}, {200, 20}};
    shapes.lineStrip(id, gentle, style);
    EXPECT_EQ(list.vertexCount(), 12u);  // mitred: one section per point
}

TEST_F(ShapeBuilderTest, LoopAndRoundCapsStayValid) {
    LineStyle style;
    style.startWidth = 4;
    style.endWidth = 12;
    style.roundCaps = true;
    const Vec2 pts[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    // Width grows from 4 to 12 along the strip. The start cap reaches only x = -2.5, so the
    // minimum measured below comes from the end: 12 / 2 + 0.5 = 6.5.
    shapes.lineStrip(id, pts, style);
    // The round end at (0, 50) reaches its half width beyond the last point.
    float minX = 1e9f;
    for (const DrawVertex& v : list.vertices()) minX = std::min(minX, v.position.x);
    EXPECT_NEAR(minX, -6.5f, 0.05f);
    expectValidIndices(list);
    list.clear();
    style.loop = true;
    style.roundCaps = false;
    shapes.lineStrip(id, pts, style);
    // Four points with one section of four lanes each: the closing segment reuses the first
    // section instead of adding a fifth.
    EXPECT_EQ(list.vertexCount(), 16u);
    expectValidIndices(list);
}

TEST_F(ShapeBuilderTest, TextQuadPlacementAndPixelSnapping) {
    Texture texture{40, 20, nullptr};
    shapes.text(id, &texture, {100.3f, 50.6f}, ShapeBuilder::pivotOf(TextAnchor::MiddleCenter), Color::white());
    ASSERT_EQ(list.vertexCount(), 4u);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, &texture);
    const DrawVertex& topLeft = list.vertices()[0];
    // Centred: corner at (80.3, 60.6) in this y-as-given view, snapped to whole pixels.
    EXPECT_FLOAT_EQ(topLeft.position.x, 80.0f);
    EXPECT_FLOAT_EQ(topLeft.position.y, 61.0f);
    // Vertex 2 is the corner opposite vertex 0, so this difference is the quad's width. It must
    // equal the texture's 40 pixels after snapping, or the text would be resampled.
    EXPECT_FLOAT_EQ(list.vertices()[2].position.x - topLeft.position.x, 40.0f);
    EXPECT_EQ(topLeft.uv, (Vec2{0, 0}));
    EXPECT_EQ(list.vertices()[2].uv, (Vec2{1, 1}));

    // Pivots count y upwards, so the upper row has 1, while the texture coordinates above start
    // with 0 at the top.
    EXPECT_EQ(ShapeBuilder::pivotOf(TextAnchor::UpperLeft), (Vec2{0, 1}));
    EXPECT_EQ(ShapeBuilder::pivotOf(TextAnchor::LowerRight), (Vec2{1, 0}));
    EXPECT_EQ(ShapeBuilder::pivotOf(TextAnchor::MiddleCenter), (Vec2{0.5f, 0.5f}));
}

TEST_F(ShapeBuilderTest, SteadyFramesReuseTheirBuffers) {
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 3);
    auto frame = [&] {
        list.clear();
        for (int i = 0; i < 50; ++i) {
            shapes.circle(id, {i * 10.0f, 0}, 5.0f + i, style);
            shapes.roundedBox(id, {0, i * 10.0f}, {30, 20}, 5, style);
            const Vec2 pts[3] = {{0, 0}, {i * 3.0f, 10}, {i * 6.0f, 0}};
            shapes.lineStrip(id, pts, LineStyle{});
        }
    };
    frame();
    const DrawVertex* vertices = list.vertices().data();
    std::size_t capacity = list.vertexCapacity();
    frame();
    // The first frame grew the buffers to the size it needed. An equal second frame must fit
    // without reallocating, which shows as the same address and capacity; clear has to keep the
    // storage for that.
    EXPECT_EQ(list.vertices().data(), vertices);
    EXPECT_EQ(list.vertexCapacity(), capacity);
}

}  // namespace
}  // namespace engine
