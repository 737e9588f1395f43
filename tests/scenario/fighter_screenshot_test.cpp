// Renders two fighters standing, walking, jumping and shielding on the test floor, headless, and
// writes the pictures under the temporary directory for a look (path in the test's output).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "fighter_arena.h"

namespace game::testing {
namespace {

// The colour of the picture at a world point seen through `cam`.
engine::Color pixelAt(const std::string& png, const engine::Camera& cam, engine::Vec2 world) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return engine::Color::clear();
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const engine::Vec2 p = cam.worldToScreenPoint(world);
    // Screen points count y up from the bottom while picture rows count down from the top. In a
    // picture 720 high, y = 0 is row 719 and y = 300 is row 419.
    const int x = static_cast<int>(p.x), y = rgba->h - 1 - static_cast<int>(p.y);
    engine::Color c = engine::Color::clear();
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
        // Rows are stepped by pitch, which is in bytes and may be larger than 4 * w. A point
        // outside the picture never gets here and stays clear.
        const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        c = engine::Color::rgb(px[0], px[1], px[2], px[3]);
    }
    SDL_FreeSurface(rgba);
    return c;
}

TEST(FighterScreenshots, StandWalkJumpAndShield) {
    // Declared outside the try so that it outlives it; where no renderer can be made, the test is
    // skipped rather than failed.
    std::unique_ptr<engine::SdlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::SdlRenderBackend>(engine::SdlRenderOptions{1280, 720, true});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no renderer: " << e.what();
    }
    FighterArena a;
    engine::RenderSystem render(*backend);
    engine::Camera* camera = nullptr;
    a.eng.addSystem(render);
    {
        engine::Scene::BuildScope scope(a.eng.scene());
        auto& cam = a.eng.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(engine::Vec3{0, 4.5f, -10});
        auto& c = cam.addComponent<engine::Camera>();
        c.orthographicSize = 6.5f;
        c.backgroundColor = engine::Color::rgb(226, 232, 240);
        camera = &c;
    }
    a.fighter(false, {-4, 0});
    a.fighter(true, {4, 0});

    const auto dir = std::filesystem::temp_directory_path() / "flailfall_fighter";
    std::filesystem::create_directories(dir);
    auto shot = [&](const std::string& name) {
        const auto path = (dir / (name + ".png")).string();
        // A failed ASSERT inside a lambda leaves only the lambda, so the test goes on to the next
        // picture.
        ASSERT_TRUE(render.saveScreenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
        std::printf("screenshot %s\n", path.c_str());
    };

    a.steps(150);
    shot("1_standing");
    // Each torso is drawn in its fighter's colour: blue on the left, red on the right.
    const auto standing = (dir / "1_standing.png").string();
    // Sampled before any further step, while the hips are still where the picture shows them.
    const engine::Color blue = pixelAt(standing, *camera, a.pos("Corps 2"));
    const engine::Color red = pixelAt(standing, *camera, a.pos("Corps 2 d"));
    // The margin rejects near-grey colours, so hitting the pale background instead of the torso
    // fails both checks.
    EXPECT_GT(blue.b, blue.r + 0.3f) << blue.r << " " << blue.g << " " << blue.b;
    EXPECT_GT(red.r, red.b + 0.3f) << red.r << " " << red.g << " " << red.b;
    a.stick(engine::StickSide::Left, {1, 0});
    a.stick(engine::StickSide::Right, {-1, 0});
    a.steps(22);
    shot("2_walking_a");
    // Nine steps on, to catch the legs in another part of the stride.
    a.steps(9);
    shot("3_walking_b");
    a.release(engine::StickSide::Left);
    a.release(engine::StickSide::Right);
    a.steps(100);
    a.stick(engine::StickSide::Left, {0, 1});
    a.stick(engine::StickSide::Right, {0, -1});
    // Jump and shield both fire on the 45th held step, so 47 covers both. The next pictures come
    // about 14 and 34 steps after firing, within the bubble's life of 100 steps. Only the left
    // stick is released.
    a.steps(47);
    a.release(engine::StickSide::Left);
    a.steps(12);
    shot("4_jump_and_shield");
    a.steps(20);
    shot("5_jump_apex");
}

}  // namespace
}  // namespace game::testing
