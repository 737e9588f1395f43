// Draws the application icon with the game's own renderer: the blue title fighter of the "Menu"
// scene, framed square, at the sizes the desktop icon theme asks for.
//
//     render_icon 64:icons/64.png 128:icons/128.png 256:icons/256.png
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/store/settings_store.h"
#include "game/scenes/scene_registry.h"

namespace {

// The blue fighter's head, sword arm and sword on the title screen, in world units.
constexpr float kCentreX = -3.5f, kCentreY = 0.1f, kHalfHeight = 1.45f;
constexpr int kSettleFrames = 30;  // the title's entrance has finished by then

struct Request {
    int size = 0;
    std::string file;
};

bool parse(std::string_view arg, Request& out) {
    const auto colon = arg.find(':');
    if (colon == std::string_view::npos || colon + 1 == arg.size()) return false;
    const auto number = arg.substr(0, colon);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.size);
    if (ec != std::errc() || end != number.data() + number.size() || out.size < 16 || out.size > 1024) return false;
    out.file = std::string(arg.substr(colon + 1));
    return true;
}

// One window per size: the picture is drawn at its own resolution, never scaled afterwards.
bool renderIcon(const Request& r, std::string& error) {
    engine::SdlRenderOptions options;
    options.width = options.height = r.size;
    options.headless = true;
    engine::SdlRenderBackend backend(options);
    engine::TextCache text(backend);
    engine::RenderSystem render(backend, &text);
    render.setLetterbox(false);
    const auto px = backend.outputSize();
    engine::Camera::setScreen(px.width, px.height);

    engine::Engine eng;
    game::registerGameScenes(eng.scenes());
    eng.scenes().loadImmediately(eng.scene(), "Menu");
    for (int i = 0; i < kSettleFrames; ++i) eng.headlessFrame();

    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        error = "the title scene has no main camera";
        return false;
    }
    camera->gameObject().transform().setPosition(engine::Vec3{kCentreX, kCentreY, -10});
    camera->orthographicSize = kHalfHeight;
    render.renderScene(eng.scene());
    const bool saved = render.saveScreenshot(r.file);
    eng.scene().clearAll();
    if (!saved) error = r.file + ": the icon could not be written";
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Request> requests;
    for (int i = 1; i < argc; ++i) {
        Request r;
        if (!parse(argv[i], r)) {
            std::fprintf(stderr, "render_icon: '%s' is not SIZE:FILE.png (SIZE 16 to 1024)\n", argv[i]);
            return 2;
        }
        requests.push_back(std::move(r));
    }
    if (requests.empty()) {
        std::fputs("usage: render_icon SIZE:FILE.png...\n", stderr);
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine::SettingsStore store;  // in memory: drawing the icon must not touch anyone's saved game
    engine::SettingsStore::install(&store);
    std::string error;
    try {
        for (const auto& r : requests)
            if (!renderIcon(r, error)) break;
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine::SettingsStore::install(nullptr);
    if (!error.empty()) {
        std::fprintf(stderr, "render_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
