/*
 * Renders small scenes through RenderSystem and checks what was drawn, in what order and by which
 * camera. The fixture tests run on a backend that counts instead of painting: probe components add
 * an entry to a shared list when drawn, and the tests compare that list with the expected sequence
 * or read the frame statistics. The screenshot test goes through SDL and samples pixels of a saved
 * PNG. The last test feeds window sizes straight to the letterbox calculation.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_mesh.h"

namespace engine {
namespace {

// Records the order renderers are drawn in.
std::vector<std::string> gDrawn;

// Paints nothing; each draw call appends "object@camera", so one list shows both the sorting
// within a camera and the order of the cameras.
class ProbeRenderer : public Renderer {
    ENGINE_COMPONENT("ProbeRenderer")
public:
    void draw(RenderContext& ctx) override {
        gDrawn.push_back(gameObject().name() + "@" + ctx.camera().gameObject().name());
    }
    bool worldBounds(Vec2& min, Vec2& max) const override {
        min = transform().position().xy() - Vec2{0.5f, 0.5f};
        max = transform().position().xy() + Vec2{0.5f, 0.5f};
        return true;
    }
};

// Members are built in the order eng, backend, render and destroyed in reverse, so the render
// system goes before the backend it was given. Keep that order.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override { gDrawn.clear(); }
    Camera& camera(const char* name, float depth = 0) {
        GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition(Vec3{0, 0, -10});
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    ProbeRenderer& probe(const char* name, Vec3 pos, int layer = 0, int order = 0) {
        GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition(pos);
        auto& p = o.addComponent<ProbeRenderer>();
        p.sortingLayer = layer;
        p.sortingOrder = order;
        return p;
    }
    Engine eng;
    NullRenderBackend backend{{1280, 720}};
    RenderSystem render{backend};
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenDepthThenCreation) {
    camera("Cam");
    // Created in an order unlike the expected one, so an unsorted pass would fail. The layer
    // decides first: order -5 does not pull the Foreground probe back, and order 50 does not lift
    // the Background one.
    probe("front-layer", {0, 0, 0}, SortingLayers::value("Foreground"), -5);
    probe("order2", {0, 0, 0}, 0, 2);
    // Four probes share layer 0 and order 1, so distance from the camera at z -10 decides: far is
    // 13 away, first and second 10, near 9, drawn farthest first. The tie at 10 falls back to
    // creation order.
    probe("near", {0, 0, -1}, 0, 1);
    probe("far", {0, 0, 3}, 0, 1);
    probe("first", {0, 0, 0}, 0, 1);
    probe("second", {0, 0, 0}, 0, 1);
    probe("background", {0, 0, 0}, SortingLayers::value("Background"), 50);
    render.renderScene(eng.scene());
    const std::vector<std::string> expected = {"background@Cam", "far@Cam",    "first@Cam",      "second@Cam",
                                               "near@Cam",       "order2@Cam", "front-layer@Cam"};
    EXPECT_EQ(gDrawn, expected);
}

TEST_F(RenderSystemTest, SkipsWhatACameraCannotSee) {
    Camera& main = camera("Main", 0);
    Camera& overlay = camera("Overlay", 1);
    // Bit 5 alone is set, so this camera takes objects on layer 5 and no others; its depth of 1
    // puts it after Main.
    overlay.cullingMask = 1 << 5;
    probe("visible", {0, 0, 0});
    probe("offscreen", {40, 0, 0});
    probe("disabled", {0, 0, 0}).setEnabled(false);
    probe("inactive", {0, 0, 0}).gameObject().setActive(false);
    probe("layer5", {1, 0, 0}).gameObject().setLayer(5);
    render.renderScene(eng.scene());
    const std::vector<std::string> expected = {"visible@Main", "layer5@Main", "layer5@Overlay"};
    EXPECT_EQ(gDrawn, expected);
    // Counts the offscreen probe once, for Main. Disabled or inactive probes and those turned away
    // by Overlay's mask do not add to it.
    EXPECT_EQ(render.stats().renderersCulled, 1);
    EXPECT_EQ(render.stats().cameras, 2);
    main.setEnabled(false);
    gDrawn.clear();
    render.renderScene(eng.scene());
    EXPECT_EQ(gDrawn, std::vector<std::string>{"layer5@Overlay"});
}

TEST_F(RenderSystemTest, NullBackendCountsOneSubmitPerFrame) {
    Camera& cam = camera("Cam");
    cam.backgroundColor = Color::rgb(10, 20, 30);
    for (int i = 0; i < 10; ++i) {
        GameObject& o = eng.scene().createObject("Box");
        o.transform().setPosition(Vec2{static_cast<float>(i) - 5, 0});
        o.addComponent<SpriteRenderer>(Sprite::roundedBox({0.8f, 0.8f}, 0.2f).outlined(0.05f));
    }
    eng.addSystem(render);
    eng.headlessFrame();
    eng.headlessFrame();
    EXPECT_EQ(backend.total().frames, 2u);
    EXPECT_EQ(backend.total().submits, 2u);
    // Everything, rounded boxes cut from the shape atlas included, goes out in one batch.
    EXPECT_EQ(backend.lastFrame().texturedBatches, 1u);
    EXPECT_GE(backend.lastFrame().triangles, 10u * 2u * 9u) << "fill and outline: nine-slice quads each";
    EXPECT_EQ(backend.lastFrame().triangles, render.stats().triangles);
    EXPECT_EQ(render.stats().renderersDrawn, 10);
    // The steady frame reuses its buffers.
    const std::size_t cap = render.drawList().vertexCapacity();
    eng.headlessFrame();
    EXPECT_EQ(render.drawList().vertexCapacity(), cap);
}

TEST_F(RenderSystemTest, DebugDrawOnlyWhenSwitchedOn) {
    camera("Cam");
    int calls = 0;
    // Registering the provider does not run it: the first pass must leave calls at 0. Once
    // switched on, the next pass makes one call, and its shapes add triangles.
    render.setDebugDrawProvider([&](DebugDrawSink& sink) {
        ++calls;
        sink.line({0, 0}, {1, 1}, Color::white());
        sink.circle({0, 0}, 1, Color::white());
    });
    render.renderScene(eng.scene());
    const std::size_t without = render.stats().triangles;
    EXPECT_EQ(calls, 0);
    render.toggleDebugDraw();
    render.renderScene(eng.scene());
    EXPECT_EQ(calls, 1);
    EXPECT_GT(render.stats().triangles, without);
}

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldInOrder) {
    camera("Cam");
    std::vector<int> order;
    // Registered first yet run second: lower numbers run first, and -1 comes before 10.
    render.addOverlay([&](RenderSystem::OverlayFrame& f) {
        order.push_back(2);
        EXPECT_EQ(f.output.width, 1280);
    }, 10);
    const int first = render.addOverlay([&](RenderSystem::OverlayFrame&) { order.push_back(1); }, -1);
    render.renderScene(eng.scene());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The value addOverlay returned names the overlay to remove. The list is not cleared between
    // passes, so the second pass adds a single 2 to {1, 2}.
    render.removeOverlay(first);
    render.renderScene(eng.scene());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

struct Rgb {
    int r, g, b;
};

// Converting to RGBA32 fixes the byte order as r, g, b, a whatever format the PNG loaded in. Rows
// are stepped by pitch, as they may be padded, and the channels are copied out before the
// converted surface is freed. The caller keeps s.
Rgb readPixel(SDL_Surface* s, int x, int yFromTop) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + yFromTop * rgba->pitch;
    Rgb p{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    SDL_FreeSurface(rgba);
    return p;
}

// A headless frame written to PNG: the sprite's colour in the middle, the camera's background
// around it, black bars outside the 16:9 area, the sprite mirrored by flipX.
TEST(RenderSystemScreenshot, HeadlessPictureHasTheSceneColours) {
    Engine eng;
    SdlRenderBackend backend({320, 240, true});
    TextCache text(backend);
    RenderSystem render(backend, &text);
    eng.addSystem(render);
    GameObject& camObject = eng.scene().createObject("Main Camera");
    auto& cam = camObject.addComponent<Camera>();
    cam.backgroundColor = Color::rgb(0, 0, 255);
    GameObject& box = eng.scene().createObject("Box");
    auto& sr = box.addComponent<SpriteRenderer>(Sprite::rectangle({2, 2}, Color::white()));
    sr.color = Color::rgb(255, 0, 0);
    // An off-centre part shows the flip: it sits left of the pivot once mirrored.
    SpritePart marker;
    // Three units right of the pivot, mirrored to -3: at 18 pixels per unit that is 54 pixels left
    // of the centre. Being untinted, the marker stays green under the sprite's red.
    marker.size = {1, 1};
    marker.offset = {3, 0};
    marker.color = Color::rgb(0, 255, 0);
    marker.tinted = false;
    sr.sprite.add(marker);
    sr.flipX = true;
    GameObject& label = eng.scene().createObject("Label");
    label.transform().setPosition(Vec2{0, 3.5f});
    label.addComponent<TextMesh>("Hi");
    eng.headlessFrame();

    const std::string path = testing::TempDir() + "/flailfall_render_system_shot.png";
    ASSERT_TRUE(render.saveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 320);
    ASSERT_EQ(shot->h, 240);
    // 320 x 240 -> a 320 x 180 game area from y 30; 18 pixels per unit.
    const Rgb centre = readPixel(shot, 160, 120);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    const Rgb marked = readPixel(shot, 160 - 54, 120);
    EXPECT_EQ(marked.g, 255);
    EXPECT_EQ(readPixel(shot, 160 + 54, 120).b, 255);  // background where the unflipped marker would be
    const Rgb bar = readPixel(shot, 160, 5);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    SDL_FreeSurface(shot);
    EXPECT_GT(text.size(), 0u);  // the label went through the text cache
}

// At 16:9 a width of 1000 needs 562.5 rows, rounded to 563, and the 437 left over put the top at
// 218. At 2560 x 1080 the height allows a width of 1920, leaving 320 on either side.
TEST(Letterbox, FitsTheReferenceAspectInAnyWindow) {
    struct Case {
        int w, h;
        ScreenRect area;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1000, 1000, {0, 218, 1000, 563}},   // bars above and below, on whole pixels
        {2560, 1080, {320, 0, 1920, 1080}},  // bars left and right
        {640, 360, {0, 0, 640, 360}},
        {0, 0, {0, 0, 1, 1}},                // a minimised window stays usable
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderSystem::letterboxArea({c.w, c.h}), c.area) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace engine
