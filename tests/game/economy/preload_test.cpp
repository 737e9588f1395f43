/*
 * Checks that Preload gets the texts of hidden panels into the text cache, so that showing a panel
 * later renders none of them anew. The fixture hides one world text and one interface text, and
 * missesWhenShown() counts the cache misses caused by revealing both. One test runs with Preload
 * and one without, the second proving that the count does react to uncached texts.
 */
#include "game/economy/preload.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace game {
namespace {

// A screen with a hidden panel of world and interface texts, drawn by the real renderer.
class PreloadTest : public ::testing::Test {
protected:
    PreloadTest() {
        eng.addSystem(render);
        engine::Camera::setScreen(640, 360);
        engine::GameObject& cam = eng.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(engine::Vec3{0, 0, -10});
        cam.addComponent<engine::Camera>();
        panel = &eng.scene().createObject("Panel");
        auto& title = eng.scene().createObject("Title", panel).addComponent<engine::TextMesh>("SETTINGS");
        title.fontSize = 12;
        panel->addComponent<engine::SpriteRenderer>(engine::Sprite::star(7, 2, 1));
        engine::GameObject& canvas = engine::ui::canvas(eng.scene(), "Canvas", 0);
        engine::UiRect& row = engine::ui::element(eng.scene(), "Row", canvas, {0.5f, 0.5f}, {0, 0}, {400, 60});
        engine::ui::label(row, "Music: on", 40, engine::Color::white());
        hudPanel = &canvas;
        panel->setActive(false);
        canvas.setActive(false);
    }
    // Misses of the text cache while the hidden panels are shown and drawn.
    std::size_t missesWhenShown() {
        // This frame runs with the panels still hidden. It lets Preload do its work before the
        // baseline is read, so its own misses are not counted.
        eng.headlessFrame();
        const std::size_t before = text.misses();
        panel->setActive(true);
        hudPanel->setActive(true);
        eng.headlessFrame();
        eng.headlessFrame();
        return text.misses() - before;
    }

    // Order matters: text and render hold on to backend, and ui to render, so each must be
    // declared after what it uses. Destruction runs in reverse, with eng last.
    engine::Engine eng;
    engine::SdlRenderBackend backend{{640, 360, true}};
    engine::TextCache text{backend};
    engine::RenderSystem render{backend, &text};
    engine::UiRenderer ui{render};
    engine::GameObject* panel = nullptr;
    engine::GameObject* hudPanel = nullptr;
};

TEST_F(PreloadTest, HiddenPanelsShowWithoutRenderingTextAgain) {
    auto& preload = eng.scene().createObject("Preload").addComponent<Preload>();
    EXPECT_EQ(missesWhenShown(), 0u);
    EXPECT_EQ(preload.texts(), 2u);
    EXPECT_GE(preload.sprites(), 1u);
}

// One miss for "SETTINGS" and one for "Music: on"; the second frame adds none because both are
// cached by then.
TEST_F(PreloadTest, WithoutItTheFirstShowRendersItsTexts) { EXPECT_EQ(missesWhenShown(), 2u); }

}  // namespace
}  // namespace game
