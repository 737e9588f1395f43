/*
 * Checks where UI elements land on screen: the canvas scale, anchors and pivots, and the link
 * between a transform and its anchored position. Layout tests place elements, run a headless frame
 * so the canvas lays them out, then compare screen corners or world positions. Screen y grows
 * upward, and corners run bottom-left, top-left, top-right, bottom-right. Two further tests check
 * when the layout is redone and which canvases count as roots, in which order.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "ui_fixture.h"

namespace {

using engine::Vec2;

// The expected scales fit (width / 1280)^(1 - match) * (height / 720)^match. For 2560 x 720 the
// ratios are 2 and 1, so match 0 gives 2, match 1 gives 1 and match 0.5 gives sqrt(2). A plain
// average would give 1.5 and fail.
TEST(CanvasScale, FollowsTheScreenByWidthHeightOrABlend) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},  {{1920, 1080}, 0.5f, 1.5f}, {{640, 360}, 0.0f, 0.5f},
        {{2560, 720}, 0.0f, 2.0f},  {{2560, 720}, 1.0f, 1.0f},  {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Canvas::scaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, AnchoredElementsKeepTheirCornerAtEveryWindowSize) {
    // A 200 x 80 button 20 units in from the top-right corner, a bar stretched along the bottom.
    auto& button = eng.scene().createObject("button", &canvas->gameObject()).addComponent<engine::UiRect>();
    // Anchor and pivot are both the top-right corner, so the offset of -20, -20 is measured from
    // corner to corner. At 1280 x 720 the button's top-right corner lands at 1260, 700.
    button.place({1, 1}, {-20, -20}, {200, 80}, {1, 1});
    auto& bar = eng.scene().createObject("bar", &canvas->gameObject()).addComponent<engine::UiRect>();
    bar.setPivot({0.5f, 0});
    bar.stretch(10, 0, 10, 0);
    // The anchors span the parent's width but share one height, so the size delta's x is relative
    // to the parent (1280 - 20 = 1260) while its y is the height itself.
    bar.setAnchors({0, 0}, {1, 0});
    bar.setSizeDelta({-20, 50});

    struct Case {
        int w, h;
        engine::ScreenRect area;
    };
    // The last case is a letterboxed window: the canvas covers the game area only.
    const Case cases[] = {{1280, 720, {0, 0, 1280, 720}},
                          {1920, 1080, {0, 0, 1920, 1080}},
                          {640, 360, {0, 0, 640, 360}},
                          {1000, 720, {0, 78.75f, 1000, 562.5f}}};
    for (const auto& c : cases) {
        engine::Camera::setScreen(c.w, c.h, c.area);
        eng.headlessFrame();
        // Offsets and sizes are in canvas units and need the scale to become screen units. In the
        // letterboxed case it is 1000 / 1280 = 0.78125, so the 20 unit margin becomes 15.625.
        const float s = canvas->scaleFactor();
        const auto corners = button.screenCorners();
        const Vec2 topRight = corners[2];
        EXPECT_NEAR(topRight.x, c.area.x + c.area.width - 20 * s, 1e-3) << c.w;
        EXPECT_NEAR(topRight.y, c.area.y + c.area.height - 20 * s, 1e-3) << c.w;
        EXPECT_NEAR(corners[0].x, topRight.x - 200 * s, 1e-3);
        EXPECT_NEAR(button.screenCenter().y, topRight.y - 40 * s, 1e-3);
        const auto barCorners = bar.screenCorners();
        EXPECT_NEAR(barCorners[0].x, c.area.x + 10 * s, 1e-3);
        EXPECT_NEAR(barCorners[3].x, c.area.x + c.area.width - 10 * s, 1e-3);
        EXPECT_NEAR(barCorners[1].y, c.area.y + 50 * s, 1e-3);
    }
}

TEST_F(UiTest, OutsideWritesToThePositionBecomeTheAnchoredPosition) {
    auto& panel = image("panel", {0, 0}, {400, 300});
    auto& child = image("child", {50, 0}, {20, 20}, &panel.gameObject());
    eng.headlessFrame();
    // The canvas centre is 640, 360; the panel sits on it and the child 50 to the right.
    EXPECT_EQ(child.transform().position().xy(), (Vec2{690, 360}));
    // A tween or a drag moves the panel by its transform: the layout keeps the move.
    panel.transform().setLocalPosition({0, -100, 0});
    eng.headlessFrame();
    EXPECT_EQ(panel.rect()->anchoredPosition, (Vec2{0, -100}));
    EXPECT_EQ(panel.transform().position().xy(), (Vec2{640, 260}));
    // Joystick-style placement in screen points: pivot at the bottom-right, then a world position.
    auto& r = *child.rect();
    // Pivot and anchor come first: the position set next is that of the pivot, here the
    // bottom-right corner, and layout has to turn it into an offset from the panel's bottom-left
    // corner.
    r.setPivot({1, 0});
    r.setAnchor({0, 0});
    child.transform().setPosition(Vec2{300, 100});
    eng.headlessFrame();
    const auto corners = r.screenCorners();
    EXPECT_NEAR(corners[3].x, 300, 1e-3);
    EXPECT_NEAR(corners[3].y, 100, 1e-3);
    Vec2 local;
    // Local space has its origin at the pivot, so 10 left of and 10 above 300, 100 reads as -10,
    // 10. A failed conversion ends the test here, before local is read.
    ASSERT_TRUE(r.screenToLocal({290, 110}, local));
    EXPECT_NEAR(local.x, -10, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
}

TEST_F(UiTest, RotationAndScaleApplyAboutThePivot) {
    auto& img = image("img", {0, 0}, {100, 50});
    img.transform().setLocalRotation(90);
    img.transform().setLocalScale({2, 2, 1});
    eng.headlessFrame();
    // 200 x 100 turned upright around the centre of the screen.
    EXPECT_TRUE(img.rect()->containsScreenPoint({640, 360 + 95}));
    // Upright, the image reaches 50 sideways and 100 up from the centre, so 95 is inside
    // vertically but outside horizontally.
    EXPECT_FALSE(img.rect()->containsScreenPoint({640 + 95, 360}));
    // A zero scale maps the whole element to one point, which cannot be inverted, so the
    // conversion has to report failure.
    img.transform().setLocalScale({0, 0, 1});
    Vec2 local;
    EXPECT_FALSE(img.rect()->screenToLocal({640, 360}, local)) << "a collapsed element has no local space";
}

// A layout field written directly (not through a setter) shows only once the canvas lays out
// again, which tells whether a change made it do so.
TEST_F(UiTest, LayoutIsRedoneWhenSomethingItReadsChangesAndNotOtherwise) {
    // The change is applied after the probe's field has been written; laidOut tells whether the
    // next frame should pick that write up.
    struct Case {
        const char* name;
        std::function<void(engine::UiImage& other, engine::GameObject& spare)> change;
        bool laidOut;
    };
    const Case cases[] = {
        {"nothing", [](engine::UiImage&, engine::GameObject&) {}, false},
        {"another element moved from outside",
         [](engine::UiImage& other, engine::GameObject&) { other.transform().setLocalPosition({250, 0, 0}); }, true},
        {"the screen resized", [](engine::UiImage&, engine::GameObject&) { engine::Camera::setScreen(1920, 1080); },
         true},
        {"an object moved into the canvas",
         [this](engine::UiImage&, engine::GameObject& spare) { spare.setParent(&canvas->gameObject()); }, true},
        {"an element added",
         [this](engine::UiImage&, engine::GameObject&) {
             eng.scene().createObject("late", &canvas->gameObject()).addComponent<engine::UiRect>();
         },
         true},
        {"another element turned and scaled",
         [](engine::UiImage& other, engine::GameObject&) {
             // Rotation and scale are not inputs to the layout, so unlike a move they must not
             // trigger it.
             other.transform().setLocalRotation(30);
             other.transform().setLocalScale({2, 2, 1});
         },
         false},
        {"another element hidden",
         [](engine::UiImage& other, engine::GameObject&) { other.gameObject().setActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the resize case, which leaves the screen at 1920 x 1080.
        engine::Camera::setScreen(1280, 720);
        auto& probe = image("probe", {0, 0}, {100, 100});
        auto& other = image("other", {200, 0}, {100, 100});
        auto& spare = eng.scene().createObject("spare");
        eng.headlessFrame();
        // Creating the elements causes layout work of its own. It has to settle before the probe
        // is written, or even the "nothing" case would show the new position.
        eng.headlessFrame();
        probe.rect()->anchoredPosition = {50, 0};
        c.change(other, spare);
        eng.headlessFrame();
        const float offset = probe.transform().position().x - canvas->transform().position().x;
        // The distance from the canvas centre is 50 units times the scale: 50 at 1280 x 720, but
        // 75 after the resize to 1920 x 1080, where the scale is 1.5.
        EXPECT_NEAR(offset, (c.laidOut ? 50 : 0) * canvas->scaleFactor(), 1e-3);
        // The names are reused by the next case, so the objects are destroyed and a frame is run
        // before it starts.
        for (auto* o : {&probe.gameObject(), &other.gameObject(), &spare}) eng.scene().destroy(*o);
        eng.headlessFrame();
    }
}

// No frame runs in this test, so each change must already show in the next rootCanvases() call.
TEST_F(UiTest, RootCanvasesFollowCanvasesComingGoingNestingAndReordering) {
    auto& top = eng.scene().createObject("Top").addComponent<engine::Canvas>();
    top.sortingOrder = 5;
    auto& bottom = eng.scene().createObject("Bottom").addComponent<engine::Canvas>();
    bottom.sortingOrder = -1;
    using List = std::vector<engine::Canvas*>;
    // Lower sorting orders come first; the fixture's canvas falls between -1 and 5.
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{&bottom, canvas, &top}));
    top.setEnabled(false);
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{&bottom, canvas}));
    top.setEnabled(true);
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{&bottom, canvas, &top})) << "back in its order";
    bottom.gameObject().setParent(&canvas->gameObject());
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{canvas, &top})) << "a nested canvas draws with its root";
    // A plain field write with no setter to announce it, so the order has to be worked out from
    // the current values when the list is asked for.
    top.sortingOrder = -3;
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{&top, canvas}));
    canvas->gameObject().setActive(false);
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{&top}));
    eng.scene().destroy(top.gameObject());
    EXPECT_TRUE(engine::Canvas::rootCanvases().empty()) << "a canvas on its way out is left out at once";
    // The canvas nested earlier is active again as well, but stays out of the list because it
    // still has a parent canvas.
    canvas->gameObject().setActive(true);
    EXPECT_EQ(engine::Canvas::rootCanvases(), (List{canvas}));
}

}  // namespace
