/*
 * Checks how DrawList groups triangles into batches, splits them at texture and clip changes,
 * drops triangles outside their clip and keeps its storage over a clear. Two further tests cover
 * the conversion of colours to bytes and the Affine2 arithmetic. Most list tests submit through
 * one small helper that begins a batch for every triangle, so any sharing of batches comes from
 * the list itself.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/affine2.h"

namespace engine {
namespace {

void triangle(DrawList& list, const Texture* texture, float x) {
    list.begin(texture);
    // The index returned counts from the start of the batch, and the next two vertices follow it
    // directly, so a + 1 and a + 2 name them.
    std::uint32_t a = list.addVertex({x, 0}, {});
    list.addVertex({x + 1, 0}, {});
    list.addVertex({x, 1}, {});
    list.addTriangle(a, a + 1, a + 2);
}

TEST(DrawListTest, ConsecutiveSubmissionsWithTheSameTextureShareABatch) {
    Texture a{8, 8, nullptr}, b{8, 8, nullptr};
    DrawList list;
    triangle(list, nullptr, 0);
    triangle(list, nullptr, 1);
    triangle(list, &a, 2);
    triangle(list, &a, 3);
    triangle(list, &b, 4);
    // The untextured triangles at 5 and 6 do not go back to the first batch, since the textured
    // ones lie between. The list keeps the drawing order and joins neighbours only.
    triangle(list, nullptr, 5);
    triangle(list, nullptr, 6);
    ASSERT_EQ(list.batches().size(), 4u);
    const DrawBatch* batches = list.batches().data();
    EXPECT_EQ(batches[0].texture, nullptr);
    EXPECT_EQ(batches[1].texture, &a);
    EXPECT_EQ(batches[2].texture, &b);
    EXPECT_EQ(batches[3].texture, nullptr);
    EXPECT_EQ(batches[0].indexCount, 6u);
    EXPECT_EQ(batches[1].indexCount, 6u);
    EXPECT_EQ(batches[3].vertexCount, 6u);
    // Indices count from the batch's first vertex.
    EXPECT_EQ(list.indices()[batches[1].firstIndex + 3], 3u);
    EXPECT_EQ(list.vertices()[batches[1].firstVertex].position.x, 2.0f);
}

TEST(DrawListTest, ClipChangesSplitBatchesAndEmptyBeginsLeaveNoBatch) {
    DrawList list;
    Texture a{8, 8, nullptr};
    list.begin(&a);  // nothing drawn with it
    triangle(list, nullptr, 0);
    list.setClipRect({0, 0, 10, 10});
    triangle(list, nullptr, 1);
    triangle(list, nullptr, 2);
    list.setClipRect({0, 0, 20, 20});
    triangle(list, nullptr, 3);
    list.clearClipRect();
    triangle(list, nullptr, 4);
    // One batch before the clip, one for the two triangles under the first clip, one for the
    // second clip and one after clearing it. The begin with the texture left nothing behind.
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_FALSE(list.batches()[0].clipped);
    EXPECT_TRUE(list.batches()[1].clipped);
    EXPECT_EQ(list.batches()[1].indexCount, 6u);
    EXPECT_EQ(list.batches()[2].clip, (PixelRect{0, 0, 20, 20}));
    EXPECT_FALSE(list.batches()[3].clipped);
}

TEST(DrawListTest, ClearKeepsCapacity) {
    DrawList list;
    Texture a{8, 8, nullptr};
    for (int frame = 0; frame < 3; ++frame) {
        list.clear();
        // Every fiftieth triangle is textured, so each frame makes 20 batches: ten of one textured
        // triangle, each followed by one of 49 plain ones.
        for (int i = 0; i < 500; ++i) triangle(list, i % 50 == 0 ? &a : nullptr, static_cast<float>(i));
        EXPECT_EQ(list.triangleCount(), 500u);
    }
    std::size_t vertices = list.vertexCapacity(), indices = list.indexCapacity(), batches = list.batchCapacity();
    const void* data = list.vertices().data();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.vertexCapacity(), vertices);
    EXPECT_EQ(list.indexCapacity(), indices);
    EXPECT_EQ(list.batchCapacity(), batches);
    for (int i = 0; i < 500; ++i) triangle(list, i % 50 == 0 ? &a : nullptr, static_cast<float>(i));
    // The same load after a clear must land in the same memory. A changed address would mean that
    // the vertices had been reallocated.
    EXPECT_EQ(list.vertices().data(), data);
    EXPECT_EQ(list.vertexCapacity(), vertices);
}

TEST(DrawListTest, ColoursRoundAndClamp) {
    // 0.5 * 255 is 127.5 and rounds up to 128. Channels outside 0..1 are clamped first, so 2 gives
    // 255 and -1 gives 0.
    EXPECT_EQ(Rgba8::from(Color{1, 0, 0.5f, 1}), (Rgba8{255, 0, 128, 255}));
    EXPECT_EQ(Rgba8::from(Color{2, -1, 0, 0.5f}), (Rgba8{255, 0, 0, 128}));
    EXPECT_EQ(Rgba8::from(Color::white(), 0.0f).a, 0);
}

TEST(Affine2Test, ComposesAppliesAndInverts) {
    // Scale comes first, then rotation, then translation: (1, 1) becomes (2, 3), then (-3, 2),
    // then (7, 22).
    Affine2 m = Affine2::trs({10, 20}, 90, {2, 3});
    Vec2 p = m.apply({1, 1});
    EXPECT_NEAR(p.x, 10 - 3, 1e-5f);  // x axis turned to y, y axis to -x
    EXPECT_NEAR(p.y, 20 + 2, 1e-5f);
    // The right operand is applied first, so the point lands at x 7 and then moves by 5 to 12. The
    // other order would give 7.
    Affine2 both = Affine2::translation({5, 0}) * m;
    EXPECT_NEAR(both.apply({1, 1}).x, 12, 1e-5f);
    Vec2 back = m.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
    // The mean scale is the geometric mean of both axes, the root of 2 * 3.
    EXPECT_NEAR(m.meanScale(), std::sqrt(6.0f), 1e-5f);
    EXPECT_NEAR(m.maxScale(), 3, 1e-5f);
    // A scale of 0 flattens an axis and cannot be undone; inverse answers with the identity
    // instead of dividing by zero.
    EXPECT_EQ(Affine2::scaling({0, 1}).inverse(), Affine2::identity());

    // A camera at (3, 4) with 100 px per unit in a 1280 x 720 area: its centre is the area's centre.
    Affine2 view = Affine2::worldToWindow({3, 4}, 100, 0, 0, 1280, 720);
    EXPECT_EQ(view.apply({3, 4}), (Vec2{640, 360}));
    EXPECT_EQ(view.apply({3, 5}), (Vec2{640, 260}));  // up in the world is up on screen
}

TEST(DrawListTest, TrianglesWhollyOutsideTheirClipAreLeftOut) {
    // The clip spans x 10..110, y 20..70; a pixel centre it shows lies at least half a pixel inside.
    const PixelRect clip{10, 20, 100, 50};
    struct Case {
        const char* name;
        Vec2 a, b, c;
        bool kept;
    } cases[] = {
        {"left of it", {-40, 30}, {9, 30}, {0, 60}, false},
        {"on its left edge", {10, 30}, {-5, 40}, {10, 60}, false},
        {"right of it", {110, 25}, {300, 30}, {150, 90}, false},
        {"above it", {0, 0}, {200, 20}, {50, 5}, false},
        {"below it", {0, 70}, {200, 75}, {60, 200}, false},
        {"across its left edge", {-40, 30}, {11, 30}, {0, 60}, true},
        {"across its bottom edge", {50, 69.5f}, {60, 300}, {40, 300}, true},
        {"round it", {-1000, -1000}, {1000, -1000}, {0, 1000}, true},
        {"inside it", {20, 30}, {30, 30}, {25, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool culling : {true, false}) {
            for (bool clipped : {true, false}) {
                DrawList list;
                list.setCulling(culling);
                if (clipped) list.setClipRect(clip);
                list.begin(nullptr);
                std::uint32_t first = list.addVertex(c.a, {});
                list.addVertex(c.b, {});
                list.addVertex(c.c, {});
                list.addTriangle(first, first + 1, first + 2);
                // A triangle is dropped only if culling is on, a clip is set and the triangle lies
                // wholly outside it. "round it" has no corner within the clip and must still be
                // kept, because it covers the clip.
                const bool kept = c.kept || !culling || !clipped;
                EXPECT_EQ(list.triangleCount(), kept ? 1u : 0u) << "culling " << culling << ", clipped " << clipped;
                // Dropping a triangle leaves out its indices only; its three vertices stay in the
                // list.
                EXPECT_EQ(list.vertexCount(), 3u);
            }
        }
    }
}

TEST(DrawListTest, CullingUsesTheClipOfTheBatchTheTriangleJoins) {
    DrawList list;
    list.setClipRect({0, 0, 50, 50});
    list.begin(nullptr);
    // A later clip that the batch does not take yet: the triangle is drawn with the batch's.
    list.setClipRect({100, 100, 50, 50});
    std::uint32_t first = list.addVertex({10, 10}, {});
    list.addVertex({20, 10}, {});
    list.addVertex({10, 20}, {});
    list.addTriangle(first, first + 1, first + 2);
    EXPECT_EQ(list.triangleCount(), 1u);
    // This begin takes up the clip 100..150, and the same triangle at 10..20 is now dropped. The
    // count stays at 1, while the second batch exists without indices.
    list.begin(nullptr);
    first = list.addVertex({10, 10}, {});
    list.addVertex({20, 10}, {});
    list.addVertex({10, 20}, {});
    list.addTriangle(first, first + 1, first + 2);
    EXPECT_EQ(list.triangleCount(), 1u) << "outside the new batch's clip";
    EXPECT_EQ(list.batches().size(), 2u);
}

}  // namespace
}  // namespace engine
