#include "engine/render/shape_atlas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/null_render_backend.h"
#include "engine/render/shape_builder.h"

namespace engine {
namespace {

class ShapeAtlasTest : public ::testing::Test {
protected:
    NullRenderBackend backend;
    ShapeAtlas atlas{backend};
    DrawList list;
    ShapeBuilder shapes{list};
    const Affine2 id = Affine2::identity();
    void SetUp() override { shapes.setAtlas(&atlas); }
};

TEST_F(ShapeAtlasTest, LevelsCoverSmallToLargeDiscs) {
    ASSERT_TRUE(atlas.valid());
    EXPECT_EQ(backend.liveTextures(), 1u);
    EXPECT_EQ(atlas.levelFor(4), 0);
    EXPECT_EQ(atlas.levelFor(30), 3);   // nearest radius 32
    EXPECT_EQ(atlas.levelFor(128), 5);
    EXPECT_EQ(atlas.levelFor(180), 5);  // still within its magnification
    EXPECT_EQ(atlas.levelFor(400), -1);
    for (int level = 0; level < ShapeAtlas::kLevels; ++level) {
        const ShapeAtlas::Disc& d = atlas.disc(level);
        EXPECT_FLOAT_EQ(d.radius, static_cast<float>(4 << level));
        EXPECT_LT(d.uvMin.x, d.uvMax.x);
        EXPECT_LE(d.uvMax.x, 1.0f);
        EXPECT_LE(d.uvMax.y, 1.0f);
    }
}

TEST_F(ShapeAtlasTest, OutlinedCircleIsAFrameBehindTheFillQuad) {
    shapes.circle(id, {100, 100}, 30, ShapeStyle::solid(Color::rgb(255, 0, 0)).withOutline(Color::black(), 5));
    // The outline: a quad with a hole where the fill will cover it; then the fill's quad.
    ASSERT_EQ(list.vertexCount(), 12u);
    EXPECT_EQ(list.triangleCount(), 8u + 2u);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, atlas.texture());
    // Outline first (behind), its quad larger than the fill's.
    EXPECT_EQ(list.vertices()[0].color, (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(list.vertices()[8].color, (Rgba8{255, 0, 0, 255}));
    float outlineHalf = 100 - list.vertices()[0].position.x, fillHalf = 100 - list.vertices()[8].position.x;
    float holeHalf = 100 - list.vertices()[4].position.x;
    EXPECT_GT(outlineHalf, fillHalf);
    // The quad's padding is the atlas's: 35 px of disc -> 35 * (32 + 2) / 32 of quad.
    EXPECT_NEAR(outlineHalf, 35.0f * 34.0f / 32.0f, 1e-3f);
    // The hole is the square inside the fill's opaque core (30 px from the 32 texel disc: two
    // texels of soft rim, bilinear reach included), with uvs on the quad's own linear map.
    EXPECT_NEAR(holeHalf, 30.0f * 30.0f / 32.0f / std::sqrt(2.0f), 1e-3f);
    const DrawVertex &corner = list.vertices()[0], &hole = list.vertices()[4], &far = list.vertices()[2];
    float t = (hole.position.x - corner.position.x) / (far.position.x - corner.position.x);
    EXPECT_NEAR(hole.uv.x, corner.uv.x + t * (far.uv.x - corner.uv.x), 1e-6f);
    // Without an outline there is nothing to hide: one quad.
    list.clear();
    shapes.circle(id, {100, 100}, 30, ShapeStyle::solid(Color::rgb(255, 0, 0)));
    EXPECT_EQ(list.triangleCount(), 2u);
}

TEST_F(ShapeAtlasTest, RoundShapesUseTheAtlasAndFlatGeometryGoesUntextured) {
    ShapeStyle style = ShapeStyle::solid(Color::white()).withOutline(Color::black(), 3);
    shapes.circle(id, {0, 0}, 20, style);
    shapes.capsule(id, {0, 50}, {60, 50}, 10, style);
    shapes.rect(id, {50, 0}, {30, 20}, style);
    LineStyle line;
    shapes.line(id, {0, 0}, {100, 100}, line);
    shapes.roundedBox(id, {0, 100}, {80, 40}, 12, style);
    // Untextured triangles fill about twice as fast in the software rasteriser, and the big flat
    // areas (skies, floors) are most of a frame's pixels; neighbours of one kind share a batch.
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].texture, atlas.texture());
    EXPECT_EQ(list.batches()[1].texture, nullptr);
    EXPECT_EQ(list.batches()[2].texture, atlas.texture());
    // Capsule: the fill a strip of three quads, the outline one with its middle split along
    // the rims around the band the fill hides; rounded box: two nine-patches, the outline's
    // centre patch (under the fill's) left out.
    list.clear();
    shapes.capsule(id, {0, 50}, {60, 50}, 10, style);
    EXPECT_EQ(list.triangleCount(), 8u + 6u);
    list.clear();
    shapes.roundedBox(id, {0, 100}, {80, 40}, 12, style);
    EXPECT_EQ(list.triangleCount(), 16u + 18u);
    for (const DrawVertex& v : list.vertices()) {
        // 12 px corners from the 8 or 16 texel disc: the padding is a fraction of a pixel or two.
        EXPECT_LE(std::fabs(v.position.x), 40 + 3 + 3.1f);
        EXPECT_LE(std::fabs(v.position.y - 100), 20 + 3 + 3.1f);
    }
}

TEST_F(ShapeAtlasTest, StylesTheAtlasCannotDrawAreTessellated) {
    struct Case {
        const char* what;
        ShapeStyle style;
        float radius;
    };
    ShapeStyle gradient = ShapeStyle::solid(Color::white());
    gradient.gradient = true;
    ShapeStyle translucentOutlined = ShapeStyle::solid(Color{1, 1, 1, 0.5f}).withOutline(Color::black(), 2);
    ShapeStyle aliased = ShapeStyle::solid(Color::white());
    aliased.antialias = false;
    const Case cases[] = {
        {"gradient", gradient, 30},
        {"translucent fill over an outline", translucentOutlined, 30},
        {"no anti-aliasing", aliased, 30},
        {"too large", ShapeStyle::solid(Color::white()), 500},
        {"too small", ShapeStyle::solid(Color::white()), 1},
    };
    for (const Case& c : cases) {
        list.clear();
        shapes.circle(id, {0, 0}, c.radius, c.style);
        EXPECT_GT(list.vertexCount(), 8u) << c.what;
    }
    // A translucent fill alone is fine: nothing lies behind it.
    list.clear();
    shapes.circle(id, {0, 0}, 30, ShapeStyle::solid(Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(list.vertexCount(), 4u);
    // Strongly non-uniform scales would smear the soft edge.
    list.clear();
    shapes.circle(Affine2::scaling({4, 1}), {0, 0}, 30, ShapeStyle::solid(Color::white()));
    EXPECT_GT(list.vertexCount(), 8u);
}

TEST_F(ShapeAtlasTest, FlipAndRotationKeepTheDiscCentred) {
    ShapeStyle style = ShapeStyle::solid(Color::white());
    style.flipX = true;
    shapes.circle(Affine2::trs({200, 100}, 33, {1, 1}), {10, 0}, 25, style);
    ASSERT_EQ(list.vertexCount(), 4u);
    Vec2 centre;
    for (const DrawVertex& v : list.vertices()) centre += v.position * 0.25f;
    Vec2 expected = Affine2::trs({200, 100}, 33, {1, 1}).apply({-10, 0});  // mirrored about the pivot
    EXPECT_NEAR(centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(centre.y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace engine
