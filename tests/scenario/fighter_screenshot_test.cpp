// Renders two fighters standing, walking, jumping and shielding on the test floor, headless, and
// writes the pictures under the temporary directory for a look (path in the test's output).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "fighter_arena.h"

namespace game::testing {
namespace {

TEST(FighterScreenshots, StandWalkJumpAndShield) {
    std::unique_ptr<engine::SdlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::SdlRenderBackend>(engine::SdlRenderOptions{1280, 720, true});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no renderer: " << e.what();
    }
    FighterArena a;
    engine::RenderSystem render(*backend);
    a.eng.addSystem(render);
    {
        engine::Scene::BuildScope scope(a.eng.scene());
        auto& cam = a.eng.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(engine::Vec3{0, 4.5f, -10});
        auto& c = cam.addComponent<engine::Camera>();
        c.orthographicSize = 6.5f;
        c.backgroundColor = engine::Color::rgb(226, 232, 240);
    }
    a.fighter(false, {-4, 0});
    a.fighter(true, {4, 0});

    const auto dir = std::filesystem::temp_directory_path() / "flailfall_fighter";
    std::filesystem::create_directories(dir);
    auto shot = [&](const std::string& name) {
        const auto path = (dir / (name + ".png")).string();
        ASSERT_TRUE(render.saveScreenshot(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
        std::printf("screenshot %s\n", path.c_str());
    };

    a.steps(150);
    shot("1_standing");
    a.stick(engine::StickSide::Left, {1, 0});
    a.stick(engine::StickSide::Right, {-1, 0});
    a.steps(22);
    shot("2_walking_a");
    a.steps(9);
    shot("3_walking_b");
    a.release(engine::StickSide::Left);
    a.release(engine::StickSide::Right);
    a.steps(100);
    a.stick(engine::StickSide::Left, {0, 1});
    a.stick(engine::StickSide::Right, {0, -1});
    a.steps(47);
    a.release(engine::StickSide::Left);
    a.steps(12);
    shot("4_jump_and_shield");
    a.steps(20);
    shot("5_jump_apex");
}

}  // namespace
}  // namespace game::testing
