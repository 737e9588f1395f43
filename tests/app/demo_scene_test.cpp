#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "app/demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/ui_renderer.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(SDL_Surface* s, int x, int yFromTop) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const Uint8*>(rgb->pixels) + yFromTop * rgb->pitch;
    Pixel p{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(rgb);
    return p;
}

// The showcase renders headless with every kind of element live, and its picture is a scene, not
// an empty clear colour. The PNG is left in the temp directory to be looked at.
TEST(EngineDemoScene, RendersEveryElementHeadless) {
    engine::Engine eng;
    engine::Engine::resetTime();
    engine::SdlRenderBackend backend({1280, 720, true});
    engine::TextCache text(backend);
    engine::RenderSystem render(backend, &text);
    eng.addSystem(render);
    engine::UiRenderer ui(render);
    app::buildEngineDemoScene(eng.scene());
    auto* redAnimator = eng.scene().find("Red Fighter/Body")->getComponent<engine::Animator>();
    for (int i = 0; i < 60; ++i) eng.headlessFrame();
    EXPECT_EQ(redAnimator->currentState(), "hop");  // triggered by the director at 0.9 s
    for (int i = 60; i < 95; ++i) eng.headlessFrame();
    EXPECT_EQ(redAnimator->currentState(), "idle");  // back after landing

    auto& s = eng.scene();
    EXPECT_GT(s.findObjectsOfType<engine::SpriteRenderer>().size(), 20u);
    EXPECT_FALSE(s.findObjectsOfType<engine::LineRenderer>().empty());
    EXPECT_GE(s.findObjectsOfType<engine::TextMesh>().size(), 4u);
    auto* trail = s.findObjectOfType<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->pointCount(), 3);
    int liveParticles = 0;
    for (auto* ps : s.findObjectsOfType<engine::ParticleSystem>()) liveParticles += ps->particleCount();
    EXPECT_GT(liveParticles, 20);
    EXPECT_GT(render.stats().renderersDrawn, 30);
    EXPECT_GE(ui.graphicsDrawn(), 8);  // bars, button, dial

    const char* dir = std::getenv("FLAILFALL_SHOT_DIR");
    const std::string path = std::string(dir ? dir : testing::TempDir().c_str()) + "/flailfall_engine_demo.png";
    ASSERT_TRUE(render.saveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    const Pixel sky = pixelAt(shot, 20, 10);
    EXPECT_LT(sky.r, sky.b);  // blue at the top of the sky
    const Pixel ground = pixelAt(shot, 100, 700);
    EXPECT_GT(ground.r, ground.b);  // earth at the bottom
    SDL_FreeSurface(shot);
}

}  // namespace
