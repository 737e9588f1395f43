// Whole headless runs of the game through the application, as the command line starts them: a run
// that saves no picture never makes a renderer, and one that does draws the same picture whenever
// its renderer was made.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/graphics.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("flailfall-headless-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    app::CommandLine options(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--data-dir", (dir_ / "data").string()});
        auto parsed = app::parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        return parsed.options;
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    // The picture's pixels as RGBA bytes; empty when it cannot be read.
    static std::vector<Uint8> pixels(const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (!loaded) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::vector<Uint8> out;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            out.insert(out.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        return out;
    }

    fs::path dir_;
};

TEST_F(HeadlessRun, WithoutAScreenshotNothingIsDrawnOrMadeToDraw) {
    struct Case {
        std::vector<std::string> args;
        engine::PixelSize size;
    };
    const Case cases[] = {
        {{"--scene", "Menu", "--steps", "30"}, {1280, 720}},
        {{"--scene", "duel 1", "--steps", "30", "--window", "960x540"}, {960, 540}},
    };
    for (const Case& c : cases) {
        const std::string scene = c.args[1];
        app::Application run(options(c.args));
        ASSERT_EQ(run.run(), 0) << scene;
        const app::Graphics* g = run.graphics();
        ASSERT_NE(g, nullptr);
        EXPECT_NE(dynamic_cast<const engine::NullRenderBackend*>(&g->backend()), nullptr) << scene;
        EXPECT_EQ(g->renderSystem(), nullptr) << scene;
        EXPECT_EQ(g->sdl(), nullptr) << scene;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << scene << ": no window, renderer or GL context";
        // The run still measures its screen as the window would be (touches map through it).
        EXPECT_EQ(g->outputSize(), c.size) << scene;
        EXPECT_EQ(g->windowSize(), c.size) << scene;
    }
}

TEST_F(HeadlessRun, ARendererMadeForItsFirstPictureDrawsWhatOneMadeAtStartUpDraws) {
    // Only frame 45 needs pixels: the renderer is made there.
    {
        app::Application run(options({"--scene", "duel 1", "--seed", "4", "--steps", "45", "--screenshot",
                                       "45:" + path("late.png")}));
        ASSERT_EQ(run.run(), 0);
        ASSERT_NE(run.graphics()->sdl(), nullptr);
        EXPECT_NE(run.graphics()->renderSystem(), nullptr);
    }
    // A picture before the first frame makes it at start-up; it has drawn and cached text since.
    {
        app::Application run(options({"--scene", "duel 1", "--seed", "4", "--steps", "45", "--screenshot",
                                       "0:" + path("first.png"), "--screenshot", "45:" + path("early.png")}));
        ASSERT_EQ(run.run(), 0);
    }
    const auto late = pixels(path("late.png")), early = pixels(path("early.png")), first = pixels(path("first.png"));
    ASSERT_EQ(late.size(), 1280u * 720u * 4u);
    EXPECT_TRUE(late == early) << "the same frame, drawn by a renderer made late and one made early";
    EXPECT_FALSE(first == early) << "the fight moved between the two pictures";
}

}  // namespace
