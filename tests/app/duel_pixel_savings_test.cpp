// The duel on every arena, as the game runs it, drawn by the same build with the renderer's pixel
// savings off and on: the pictures must be the same to the byte, in the fight and at its end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_renderer.h"

namespace {

namespace fs = std::filesystem;

// The parameter is the arena's number, which the test writes into the game manager's map field.
class DuelPixelSavings : public ::testing::TestWithParam<int> {};

TEST_P(DuelPixelSavings, SamePictureWithAndWithout) {
    const int arena = GetParam();
    // The process id keeps test processes running at the same time out of each other's data.
    const fs::path dir = fs::temp_directory_path() / ("flailfall-savings-" + std::to_string(::getpid()));
    app::CommandLine options;
    options.headless = true;
    options.scene = "duel 1";
    options.seed = 7;
    options.dataDir = (dir / "data").string();
    const std::string gm = "Skirmish.GameManager";
    options.sets = {{gm, "map", std::to_string(arena)}, {gm, "OnePlayer", "true"}, {gm, "AiLevel", "9"},
                    {gm, "weaponB", "1"}, {gm, "weaponR", "1"}};
    {
        // The inner block destroys the game and the renderer before the directory holding the
        // game's data is removed.
        app::Application game(std::move(options));
        std::string error;
        ASSERT_TRUE(game.start(error)) << error;
        engine::SdlRenderBackend backend({1280, 720, true});
        engine::TextCache text(backend);
        engine::RenderSystem render(backend, &text);
        engine::UiRenderer ui(render);
        // Draws the scene as it stands without advancing the game. The pixels are read after the
        // draw list is submitted and before the frame is ended.
        auto picture = [&](bool savings) {
            render.setPixelSavings(savings);
            render.renderScene(game.engine().scene());
            std::vector<std::uint8_t> rgb;
            backend.beginFrame(render.barColor);
            backend.submit(render.drawList());
            EXPECT_TRUE(backend.readPixels(rgb));
            backend.endFrame();
            return rgb;
        };
        // Into the fight (the countdown takes three seconds), then on to the round's end.
        int frame = 0;
        // The frame counter carries over between moments, so the second picture needs only 660
        // more frames, not a new fight.
        for (int moment : {240, 900}) {
            for (; frame < moment; ++frame) {
                game.headlessFrame(error);
                ASSERT_EQ(error, "");
            }
            SCOPED_TRACE("frame " + std::to_string(moment));
            const std::vector<std::uint8_t> plain = picture(false);
            // No game frame runs between the two pictures, so any difference comes from the
            // savings setting alone.
            const std::vector<std::uint8_t> saved = picture(true);
            ASSERT_EQ(plain.size(), saved.size());
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < plain.size(); ++i) {
                if (plain[i] == saved[i]) continue;
                // Three bytes make a pixel and 1280 pixels a row: byte 3843 belongs to pixel 1281,
                // reported as 1, 1.
                if (differing++ == 0) first = i / 3;
            }
            EXPECT_EQ(differing, 0u) << "first at pixel " << first % 1280 << ", " << first / 1280;
            // The stats read here follow the second picture, the one drawn with savings on.
            EXPECT_EQ(render.stats().clearsSkipped, 1) << "the arena's backdrop covers the view";
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// The range's end is excluded, so the arenas run from 0 to 31.
INSTANTIATE_TEST_SUITE_P(EveryArena, DuelPixelSavings, ::testing::Range(0, 32));

}  // namespace
