#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& makeCamera(const char* name, Vec2 pos, float size = 5) {
        GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition(Vec3{pos, -10});
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
    void setWindow(int w, int h) {
        Camera::setScreen(w, h, RenderSystem::letterboxArea({w, h}));
    }
    void TearDown() override { setWindow(1280, 720); }
    Engine eng;
};

// Screen points (bottom-left origin) map to the same world points at every window size: the
// picture is letterboxed to 16:9, so the view always shows 2 * size * 16/9 by 2 * size units.
TEST_F(CameraTest, ScreenToWorldAtSeveralWindowSizes) {
    Camera& cam = makeCamera("Main Camera", {2, 1}, 5);
    struct Case {
        int w, h;
        Vec2 screen, world;
    };
    const Case cases[] = {
        {1280, 720, {640, 360}, {2, 1}},          // centre
        {1280, 720, {0, 0}, {2 - 80.0f / 9, -4}},  // bottom left corner of the view
        {1280, 720, {1280, 720}, {2 + 80.0f / 9, 6}},
        {1920, 1080, {960, 540}, {2, 1}},
        {1920, 1080, {1920, 0}, {2 + 80.0f / 9, -4}},
        {800, 600, {400, 300}, {2, 1}},            // 4:3: bars above and below, the game area is 800 x 450
        {800, 600, {0, 75}, {2 - 80.0f / 9, -4}},
        {800, 600, {800, 525}, {2 + 80.0f / 9, 6}},
        {2560, 720, {640, 0}, {2 - 80.0f / 9, -4}},  // 32:9: bars left and right, area 1280 wide from x 640
        {2560, 720, {320, 360}, {2 - 80.0f / 9 - 320.0f / 72, 1}},  // a point on a bar lies beyond the view
    };
    for (const Case& c : cases) {
        setWindow(c.w, c.h);
        const Vec2 w = cam.screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, c.world.y, 1e-3f) << c.w << "x" << c.h;
        const Vec2 back = cam.worldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    setWindow(800, 600);
    EXPECT_EQ(Camera::gameArea(), (ScreenRect{0, 75, 800, 450}));
    EXPECT_NEAR(cam.pixelsPerUnit(), 45.0f, 1e-4f);
}

TEST_F(CameraTest, RotationViewportAndDepthOrder) {
    setWindow(1280, 720);
    Camera& a = makeCamera("Main Camera", {0, 0}, 5);
    a.transform().setRotation(90);  // the camera turned left: screen right is world up
    const Vec2 w = a.screenToWorldPoint(Vec2{640 + 72, 360});
    EXPECT_NEAR(w.x, 0, 1e-4f);
    EXPECT_NEAR(w.y, 1, 1e-4f);

    Camera& inset = makeCamera("Inset", {10, 0}, 2);
    inset.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset.depth = 5;
    a.depth = 0;
    EXPECT_EQ(inset.pixelRect(), (ScreenRect{960, 540, 320, 180}));
    const Vec2 c = inset.screenToWorldPoint(Vec2{1120, 630});
    EXPECT_NEAR(c.x, 10, 1e-4f);
    EXPECT_NEAR(inset.viewportToWorldPoint({1, 1}).y, 2, 1e-4f);

    Camera& back = makeCamera("Back", {0, 0});
    back.depth = -3;
    const auto order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &back);
    EXPECT_EQ(order[1], &a);
    EXPECT_EQ(order[2], &inset);
    inset.setEnabled(false);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, MainIsTaggedCameraThenNamedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& named = makeCamera("Main Camera", {0, 0});
    makeCamera("Other", {0, 0});
    EXPECT_EQ(Camera::main(), &named);
    Camera& tagged = makeCamera("Tagged", {0, 0});
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &named);
}

}  // namespace
}  // namespace engine
