/*
 * Draws scenes into a small SDL backend, reads the pixels back and judges the result byte by byte.
 * The fixture renders each scene first with the pixel savings off and then on, and sets the
 * equality of both pictures against the renderer's counts of skipped clears, hidden renderers and
 * unblended batches. The last test leaves out scene and camera: it hands one rectangle from
 * ShapeBuilder straight to the backend and classifies each pixel as fill, ground or a blend of
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/shape_builder.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// The same scene drawn by the same build with the pixel savings off and on: the pictures must
// not differ in a single byte, and the savings must really have been made.
class PixelSavingsTest : public ::testing::Test {
public:
    void SetUp() override {
        GameObject& cam = eng.scene().createObject("Main Camera");
        // The picture is 360 pixels high for a view of 10 units, so a unit is 36 pixels. The
        // offset of 0.3 units moves the scene by 10.8 pixels, and edges at whole units do not fall
        // on the pixel grid.
        cam.transform().setPosition(Vec3{0.3f, -0.2f, -10});
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = Color::rgb(200, 40, 160);
    }

    SpriteRenderer& sprite(const char* name, Sprite s, Vec2 at, float rotation = 0, int order = 0) {
        GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition(at);
        o.transform().setRotation(rotation);
        auto& r = o.addComponent<SpriteRenderer>(std::move(s));
        r.sortingOrder = order;
        return r;
    }

    // A backdrop the way the arenas have one: a wide two-point line with a vertical gradient.
    LineRenderer& backdrop(float width, Color bottom, Color top) {
        GameObject& o = eng.scene().createObject("Backdrop");
        auto& line = o.addComponent<LineRenderer>();
        // The parameter is the length of the line along y. What spans the view sideways is the
        // line's thickness of 40, from x -20 to 20.
        line.setPositions({{0, -width / 2}, {0, width / 2}});
        line.startWidth = line.endWidth = 40;
        line.startColor = bottom;
        line.endColor = top;
        // Straight ends keep the line a plain rectangle. Its low sorting order puts it behind
        // everything that is not placed lower still.
        line.roundCaps = false;
        line.sortingOrder = -1000;
        return line;
    }

    std::vector<std::uint8_t> picture(bool savings) {
        // The switch must be set before renderScene, which builds the draw list and the stats for
        // this pass. The backend then only submits that list.
        render.setPixelSavings(savings);
        render.renderScene(eng.scene());
        stats = render.stats();
        // Counts opaque batches that have something to draw. The count adds up over calls, so
        // compare sets it to 0 before each pass.
        for (const DrawBatch& b : render.drawList().batches()) unblended += b.opaque && b.indexCount > 0 ? 1 : 0;
        std::vector<std::uint8_t> rgb;
        backend.beginFrame(render.barColor);
        backend.submit(render.drawList());
        // The pixels are read before endFrame, while the frame is still open. The check is an
        // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(backend.readPixels(rgb));
        backend.endFrame();
        return rgb;
    }

    // Draws both ways; returns the stats of the frame with the savings.
    RenderSystem::Stats compare() {
        unblended = 0;
        const std::vector<std::uint8_t> plain = picture(false);
        EXPECT_EQ(unblended, 0) << "without savings every batch blends";
        unblended = 0;
        // The pass with the savings comes last, so stats and unblended still describe it when the
        // tests look at them after compare.
        const std::vector<std::uint8_t> saved = picture(true);
        EXPECT_EQ(plain.size(), saved.size());
        std::size_t differing = 0, first = plain.size();
        // The loop stops at the shorter picture, so a difference in size is reported above and
        // does not lead to reading past the end.
        for (std::size_t i = 0; i < plain.size() && i < saved.size(); ++i) {
            if (plain[i] == saved[i]) continue;
            if (differing++ == 0) first = i;
        }
        // Turns the byte offset into a place, with three bytes per pixel and 640 pixels per row:
        // byte 1923 is pixel 641, so x 1, y 1.
        EXPECT_EQ(differing, 0u) << "first at pixel " << first / 3 % 640 << ", " << first / 3 / 640;
        return stats;
    }

    Engine eng;
    SdlRenderBackend backend{{640, 360, true}};
    // Built from the backend, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    RenderSystem render{backend};
    Camera* camera = nullptr;
    RenderSystem::Stats stats;
    int unblended = 0;
};

Sprite outlinedBlock(Vec2 size, Color fill) {
    Sprite s = Sprite::rectangle(size, fill);
    s.outlined(0.12f);
    return s;
}

TEST_F(PixelSavingsTest, AnOpaqueBackdropHidesTheClearAndWhatLiesWhollyBehindTheFloor) {
    backdrop(30, Color::rgb(40, 90, 160), Color::rgb(150, 200, 240));
    sprite("Buried", Sprite::circle(1.2f, Color::rgb(255, 255, 0)), {1, -3}, 0, -5);
    sprite("Peeking", Sprite::circle(1.2f, Color::rgb(0, 255, 0)), {2.5f, -1.1f}, 0, -5);
    // The floor covers x -7 to 7 and y -5 to -2. The buried disc is centred at y -3, inside it,
    // and the peeking one at y -1.1, above its edge.
    sprite("Floor", outlinedBlock({14, 3}, Color::rgb(90, 70, 50)), {0, -3.5f});
    sprite("Fighter", Sprite::capsule({0.5f, 2}, Color::rgb(50, 100, 230)).outlined(0.08f), {-1, -1}, 20, 5);
    const RenderSystem::Stats s = compare();
    // The backdrop is opaque and, at 40 by 30 units, larger than the view, so no pixel of the
    // clear could be seen.
    EXPECT_EQ(s.clearsSkipped, 1);
    EXPECT_EQ(s.renderersHidden, 1);  // the buried disc; the peeking one shows above the floor
    // Five renderers are in the scene, the backdrop included; one is hidden and four are drawn.
    EXPECT_EQ(s.renderersDrawn, 4);
    EXPECT_GT(unblended, 0);
}

// Covers that must not hide anything, each with what should still be drawn.
TEST_F(PixelSavingsTest, CoversThatLetSomethingThroughHideNothingThere) {
    struct Case {
        const char* name;
        // Each case gets the fixture as an argument, and its helpers are public so that these
        // functions can call them through that reference.
        std::function<void(PixelSavingsTest&)> build;
        int clearsSkipped, hidden;
    };
    const Case cases[] = {
        {"translucent backdrop",
         [](PixelSavingsTest& t) {
             t.backdrop(30, Color{0.2f, 0.4f, 0.8f, 0.9f}, Color::rgb(150, 200, 240));
             // Order -2000 puts the disc below even the backdrop at -1000. The backdrop's lower
             // colour has an alpha of 0.9, and one translucent end is enough to keep it from
             // covering.
             t.sprite("Under", Sprite::circle(1, Color::rgb(255, 255, 0)), {0, 0}, 0, -2000);
         },
         0, 0},
        {"backdrop narrower than the view",
         [](PixelSavingsTest& t) {
             LineRenderer& line = t.backdrop(30, Color::rgb(40, 90, 160), Color::rgb(150, 200, 240));
             // The line now spans x -8.5 to 8.5, while the view around x 0.3 spans about -8.6 to
             // 9.2. A strip of the clear shows on both sides, so it must still be drawn.
             line.startWidth = line.endWidth = 17;  // the view is 17.8 wide
         },
         0, 0},
        {"tilted block over a disc at its corner",
         [](PixelSavingsTest& t) {
             // The disc's centre lies within the bounding box of the tilted block, which reaches
             // to about 3.4, but outside the block itself: along the block's own axis it is about
             // 3.0 from the middle, and the side is at 2.5. A test against the bounding box would
             // hide it wrongly.
             t.sprite("Corner", Sprite::circle(1, Color::rgb(0, 255, 0)), {2.2f, 2.2f}, 0, -1);
             t.sprite("Tilted", Sprite::rectangle({5, 5}, Color::rgb(120, 60, 30)), {0, 0}, 30);
         },
         0, 0},
        {"translucent block",
         [](PixelSavingsTest& t) {
             t.sprite("Inside", Sprite::circle(1, Color::rgb(0, 255, 0)), {0, 0}, 0, -1);
             t.sprite("Glass", Sprite::rectangle({5, 5}, Color{0.5f, 0.5f, 0.5f, 0.6f}), {0, 0});
         },
         0, 0},
        {"round block (only rectangles cover)",
         [](PixelSavingsTest& t) {
             t.sprite("Inside", Sprite::circle(0.5f, Color::rgb(0, 255, 0)), {0, 0}, 0, -1);
             t.sprite("Disc", Sprite::circle(6, Color::rgb(120, 60, 30)), {0, 0});
         },
         0, 0},
        {"tilted block over a disc well inside it",
         [](PixelSavingsTest& t) {
             // Here the tilt does no harm: the disc lies within the block's real sides, so it is
             // hidden. The clear stays, because a block of 5 by 5 units does not fill the view.
             t.sprite("Inside", Sprite::circle(1, Color::rgb(0, 255, 0)), {0.5f, 0}, 0, -1);
             t.sprite("Tilted", Sprite::rectangle({5, 5}, Color::rgb(120, 60, 30)), {0, 0}, 30);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameObject* o : eng.scene().findAll("Backdrop", true)) eng.scene().destroy(*o);
        // Names used by the cases are listed here so that one case's objects do not remain in the
        // next one's picture. A case that brings in a new name needs it added.
        for (const char* n : {"Under", "Corner", "Tilted", "Inside", "Glass", "Disc"})
            for (GameObject* o : eng.scene().findAll(n, true)) eng.scene().destroy(*o);
        eng.headlessFrame();
        c.build(*this);
        const RenderSystem::Stats s = compare();
        EXPECT_EQ(s.clearsSkipped, c.clearsSkipped);
        EXPECT_EQ(s.renderersHidden, c.hidden);
    }
}

// Large outlined shapes: silhouettes leave out the inside their fill covers, opaque insides go
// unblended; translucent, gradient and detail parts keep theirs.
TEST_F(PixelSavingsTest, LargeOutlinedShapesLookTheSameWithoutTheirHiddenInsides) {
    sprite("Block", outlinedBlock({6, 2.5f}, Color::rgb(90, 70, 50)), {-3, -2}, 8);
    Sprite hill = Sprite::polygon({{-3, -1}, {3, -1}, {1.5f, 1.5f}, {-1, 1.8f}}, Color::rgb(70, 150, 60));
    hill.outlined(0.15f);
    sprite("Hill", std::move(hill), {3, 1.5f}, -12);
    Sprite glass = Sprite::rectangle({4, 3}, Color{0.6f, 0.8f, 1.0f, 0.5f});
    glass.outlined(0.1f);
    sprite("Glass", std::move(glass), {-3.5f, 2}, 0, 2);
    Sprite banner = Sprite::gradient({7, 1.5f}, Color::rgb(250, 120, 20), Color::rgb(250, 220, 60));
    banner.outlined(0.1f);
    banner.part(0).horizontalGradient = true;
    sprite("Banner", std::move(banner), {1, -0.5f}, 4, 3);
    Sprite crate = outlinedBlock({2.5f, 2.5f}, Color::rgb(160, 110, 60));
    SpritePart stripe = SpritePart::painted(SpriteShape::Rectangle, {2.2f, 0.4f}, {0, 0}, Color::rgb(120, 80, 40), 45,
                                            0.06f, Color::rgb(28, 28, 36));
    stripe.detail = true;
    crate.add(stripe);
    sprite("Crate", std::move(crate), {5.5f, -2.5f}, 0, 4);
    // Round shapes too large for the shape atlas are tessellated in both passes.
    sprite("Mound", Sprite::ellipse({16, 7}, Color::rgb(60, 140, 70)).outlined(0.1f), {1, -5}, 0, -1);
    sprite("Panel", Sprite::roundedBox({9, 6}, 1.5f, Color::rgb(240, 230, 200)).outlined(0.12f), {-4, 3}, 5, -2);
    sprite("Pill", Sprite::capsule({12, 4}, Color::rgb(200, 90, 90)).outlined(0.1f), {4, 4}, -10, -3);
    const RenderSystem::Stats s = compare();
    // There is no backdrop here and the shapes leave gaps, so the clear has to be drawn. What is
    // saved are blends inside the shapes.
    EXPECT_EQ(s.clearsSkipped, 0);
    EXPECT_GT(unblended, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A rectangle along the pixel grid at a fractional place: crisp, it fills exactly the pixels whose
// centres lie inside it with its own colour and blends none; tilted, it keeps its soft fringe.
TEST(CrispEdges, RectanglesAlongThePixelGridGetHardEdgesAndTiltedOnesKeepTheirFringe) {
    SdlRenderBackend backend({320, 180, true});
    struct Case {
        const char* name;
        float degrees;
        bool crisp;
        bool expectBlends;
    };
    const Case cases[] = {
        {"upright, crisp", 0, true, false},
        {"quarter turn, crisp", 90, true, false},
        {"upright, soft", 0, false, true},
        {"tilted, crisp asked", 20, true, true},
    };
    // These bytes must equal the colours given to the shape style and to beginFrame below, since a
    // pixel counts as fill or ground only on an exact match.
    const Rgba8 fill{250, 200, 40, 255}, ground{20, 30, 90, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        ShapeBuilder shapes(list);
        shapes.setCrispAxisAlignedEdges(c.crisp);
        ShapeStyle style = ShapeStyle::solid(Color::rgb(250, 200, 40));
        // Centre (100.2, 60.7), 60.4 x 30.6 pixels: no edge through a pixel centre.
        shapes.rect(Affine2::trs({100.2f, 60.7f}, c.degrees, {1, 1}), {}, c.degrees == 90 ? Vec2{30.6f, 60.4f} : Vec2{60.4f, 30.6f},
                    style);
        std::vector<std::uint8_t> rgb;
        backend.beginFrame(Color::rgb(20, 30, 90));
        backend.submit(list);
        ASSERT_TRUE(backend.readPixels(rgb));
        backend.endFrame();
        int blends = 0, misplaced = 0;
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Rows are stored one after another from y 0, 320 pixels of three bytes each.
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3];
                const bool isFill = p[0] == fill.r && p[1] == fill.g && p[2] == fill.b;
                const bool isGround = p[0] == ground.r && p[1] == ground.g && p[2] == ground.b;
                if (!isFill && !isGround) ++blends;
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Half of 60.4 by 30.6 around (100.2, 60.7) spans x 70.0 to 130.4 and y 45.4 to
                // 76.0, so columns 70 to 129 and rows 45 to 75 lie inside. The quarter turn draws
                // a rectangle with its sides swapped and so covers the same pixels.
                const bool inside = std::fabs(cx - 100.2f) < 30.2f && std::fabs(cy - 60.7f) < 15.3f;
                // The expected area holds for the upright cases only, so the tilted one is left
                // out. Blended pixels are counted above and not judged by place.
                if (c.degrees != 20 && (isFill || isGround) && isFill != inside) ++misplaced;
            }
        }
        // Checks both ways: crisp upright edges must give no blend at all, and soft or tilted ones
        // must give at least one.
        EXPECT_EQ(blends > 0, c.expectBlends) << blends << " blended pixels";
        EXPECT_EQ(misplaced, 0);
    }
}

}  // namespace
}  // namespace engine
