/*
 * Checks partly filled images at three levels: the fill geometry alone, pointer hits on a filled
 * image, and the vertices and batches that reach the draw list. The geometry tests need no engine.
 * The drawing tests extend the UI fixture with a render system on a null backend, run a frame and
 * then inspect the draw list, so the results are measured in window coordinates.
 */
#include <algorithm>
#include <vector>

#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_fill.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_renderer.h"
#include "ui_fixture.h"

namespace {

using engine::FillMethod;
using engine::FillSettings;
using engine::UiBox;
using engine::Vec2;

// Adds up the areas of the pieces, so pieces that overlapped would count twice and push the share
// too high. The box must have a nonzero area.
float filledShare(const UiBox& box, const FillSettings& f) {
    float area = 0;
    for (const auto& poly : engine::fillPolygons(box, f)) area += engine::polygonArea(poly);
    return area / (box.width * box.height);
}

// On the square, an eighth of a turn from the middle of an edge reaches a corner and covers a 50 x
// 50 / 2 = 1250 triangle, 0.125 of 10000. A sixteenth would cover about 0.052, not 0.0625, so such
// angles have no place in the table. An amount of 1.5 must act as 1.
TEST(Fill, AreasFollowTheAmount) {
    const UiBox square{-50, -50, 100, 100};
    const UiBox bar{0, 0, 300, 40};
    struct Case {
        UiBox box;
        FillSettings fill;
        float share;
    };
    // Radial shares are exact at multiples of an eighth of a turn on a square (its diagonals).
    const Case cases[] = {
        {bar, {FillMethod::Horizontal, 0, 0.3f, true}, 0.3f},
        {bar, {FillMethod::Horizontal, 1, 0.75f, true}, 0.75f},
        {bar, {FillMethod::Vertical, 1, 0.25f, true}, 0.25f},
        {bar, {FillMethod::Vertical, 0, 0, true}, 0},
        {bar, {FillMethod::Vertical, 0, 1.5f, true}, 1},
        {square, {FillMethod::Radial360, 0, 0.125f, true}, 0.125f},
        {square, {FillMethod::Radial360, 2, 0.375f, false}, 0.375f},
        {square, {FillMethod::Radial360, 3, 0.875f, true}, 0.875f},
        {square, {FillMethod::Radial180, 0, 0.5f, true}, 0.5f},
        {square, {FillMethod::Radial90, 1, 0.5f, false}, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(filledShare(c.box, c.fill), c.share, 1e-4)
            << "method " << static_cast<int>(c.fill.method) << " origin " << c.fill.origin << " amount " << c.fill.amount;
}

TEST(Fill, SweepsStartAtTheirOriginAndTurnTheRightWay) {
    const UiBox sq{-50, -50, 100, 100};
    // A quarter from the bottom, clockwise: the bottom-left quarter.
    FillSettings f{FillMethod::Radial360, 0, 0.25f, true};
    // With y upward, clockwise from the bottom leads to the left side first.
    EXPECT_TRUE(engine::fillContains(sq, f, {-30, -30}));
    EXPECT_FALSE(engine::fillContains(sq, f, {30, -30}));
    EXPECT_FALSE(engine::fillContains(sq, f, {-30, 30}));
    f.clockwise = false;  // counter-clockwise: bottom-right
    EXPECT_TRUE(engine::fillContains(sq, f, {30, -30}));
    EXPECT_FALSE(engine::fillContains(sq, f, {-30, -30}));
    // Horizontal from the right keeps the right part.
    FillSettings h{FillMethod::Horizontal, 1, 0.4f, true};
    EXPECT_TRUE(engine::fillContains(sq, h, {45, 0}));
    // The cut lies at 50 - 0.4 * 100 = 10, so 45 is in the filled part and 0 is not.
    EXPECT_FALSE(engine::fillContains(sq, h, {0, 0}));
    EXPECT_FALSE(engine::fillContains(sq, h, {80, 0})) << "outside the box";
}

TEST_F(UiTest, FillHitTestLimitsPointersToTheFilledPart) {
    auto& bar = image("bar", {0, 0}, {400, 40});
    bar.type = engine::UiImageType::Filled;
    bar.fillAmount = 0.5f;
    // The bar spans 440 to 840 on screen and its filled half ends at 640, so 800 hits the empty
    // half and 500 the filled one.
    EXPECT_NE(events.raycast({800, 360}), nullptr) << "the whole rectangle by default";
    bar.fillHitTest = true;
    EXPECT_EQ(events.raycast({800, 360}), nullptr);
    EXPECT_NE(events.raycast({500, 360}), nullptr);
}

// Draws the canvas through the render system's overlay into a null backend.
struct UiDrawTest : UiTest {
    // The order of these members matters: the render system is built on the backend, and the UI
    // renderer on the render system.
    engine::NullRenderBackend backend{{1280, 720}};
    engine::RenderSystem render{backend};
    engine::UiRenderer ui{render};
    void SetUp() override {
        UiTest::SetUp();
        eng.addSystem(render);
    }
    // Window x range of everything drawn this frame.
    void extents(float& lo, float& hi) const {
        // The range starts inverted and stays so when nothing was drawn, so tests for an empty
        // frame check the vertex list instead.
        lo = 1e9f;
        hi = -1e9f;
        for (const auto& v : render.drawList().vertices()) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
    }
};

TEST_F(UiDrawTest, AFilledImageDrawsOnlyItsFilledPart) {
    auto& bar = image("bar", {0, 0}, {400, 40});
    eng.headlessFrame();
    float lo, hi;
    extents(lo, hi);
    // The outer edges are smoothed and may spill past the rectangle, hence the loose tolerance.
    EXPECT_NEAR(lo, 440, 1.5f);
    EXPECT_NEAR(hi, 840, 1.5f);
    EXPECT_EQ(ui.graphicsDrawn(), 1);

    bar.type = engine::UiImageType::Filled;
    bar.fillAmount = 0.25f;
    eng.headlessFrame();
    extents(lo, hi);
    EXPECT_NEAR(lo, 440, 1.5f);
    // 440 + 0.25 * 400 = 540. The tight tolerance means the cut edge may not spill over as the
    // outer ones do.
    EXPECT_NEAR(hi, 540, 1e-3f) << "cut exactly at a quarter";

    bar.fillAmount = 0;
    eng.headlessFrame();
    EXPECT_TRUE(render.drawList().vertices().empty());
}

TEST_F(UiDrawTest, HiddenAndFadedElementsAreNotDrawn) {
    auto& a = image("a", {0, 0}, {100, 100});
    auto& b = image("b", {200, 0}, {100, 100});
    // Two ways to be invisible, zero alpha and an inactive object, must both leave no vertices at
    // all. The first object stays inactive, so the vertices found later belong to the second.
    b.color.a = 0;
    a.gameObject().setActive(false);
    eng.headlessFrame();
    EXPECT_TRUE(render.drawList().vertices().empty());
    b.color.a = 1;
    eng.headlessFrame();
    EXPECT_FALSE(render.drawList().vertices().empty());
}

TEST_F(UiDrawTest, ChildrenDrawThroughTheirParentsPlacementMaskAndGroup) {
    // An invisible panel 100 to the right, scaled twice; a 10 x 10 child 50 units right of it.
    auto& panel = image("panel", {100, 0}, {200, 100});
    // Keeps the panel's own vertices out of the measured range. Unlike a group's alpha, an image's
    // colour alpha does not carry over to its children.
    panel.color.a = 0;
    panel.transform().setLocalScale({2, 2, 1});
    auto& child = image("child", {50, 0}, {10, 10}, &panel.gameObject());
    eng.headlessFrame();
    float lo, hi;
    extents(lo, hi);
    // The panel's centre is at 740 and its scale doubles the child's offset and size: 740 + 50 * 2
    // = 840, plus and minus 10.
    EXPECT_NEAR(lo, 830, 1.0f);  // edges are smoothed over a pixel
    EXPECT_NEAR(hi, 850, 1.0f);

    // A mask on the panel clips the child to the panel's screen rectangle (540..940 across).
    panel.gameObject().addComponent<engine::UiMask>();
    // The child now spans 1030 to 1050, wholly outside the mask, yet a batch is still expected:
    // clipping travels with the batch as a rectangle and does not remove the vertices.
    child.rect()->setAnchoredPosition({150, 0});
    eng.headlessFrame();
    const auto& batches = render.drawList().batches();
    // Stops the test before batches[0] is read from an empty list.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].clipped);
    EXPECT_EQ(batches[0].clip.x, 540);
    EXPECT_EQ(batches[0].clip.width, 400);

    // A group above fades the child out entirely; it comes back with the group.
    auto& group = panel.gameObject().addComponent<engine::CanvasGroup>();
    group.alpha = 0;
    eng.headlessFrame();
    EXPECT_TRUE(render.drawList().vertices().empty());
    group.alpha = 1;
    eng.headlessFrame();
    EXPECT_FALSE(render.drawList().vertices().empty());
}

}  // namespace
