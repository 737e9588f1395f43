#include "game/scenes/menu_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/core/sound_followers.h"

namespace game {
namespace {

// Until the ladder exists its scene only says so and returns home.
class BackToMenu : public engine::Component {
    ENGINE_COMPONENT("BackToMenu")
public:
    float delay = 2.0f;  // seconds of game time

    void start() override {
        invoke(
            [] {
                if (auto* scenes = engine::SceneManager::current()) scenes->loadScene("Menu");
            },
            delay);
    }
    void inspect(engine::Inspector& in) override { in.field("delay", delay); }
};

void addCamera(engine::Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(engine::Vec3{0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 5;
}

engine::TextMesh& addText(engine::Scene& s, const char* name, const char* text, engine::Vec2 at, int size) {
    auto& o = s.createObject(name);
    o.transform().setPosition(at);
    auto& t = o.addComponent<engine::TextMesh>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.outlineWidth = 0.08f;
    return t;
}

void addEffectsSource(engine::Scene& s) {
    auto& fx = s.createObject("SoundEffect");
    fx.addComponent<engine::AudioSource>().playOnAwake = false;
    fx.addComponent<Sound>();
}

}  // namespace

void buildMenuScene(engine::Scene& s) {
    addCamera(s);
    addEffectsSource(s);
    if (!Skirmish::GameManager::instance) s.createObject("GameManager").addComponent<Skirmish::GameManager>();
    addText(s, "Titre", "FLAILFALL", {0, 1}, 16);
}

void buildVersusScene(engine::Scene& s) {
    addCamera(s);
    addEffectsSource(s);
    if (!Skirmish::GameManager::instance) s.createObject("GameManager").addComponent<Skirmish::GameManager>();
    addText(s, "Titre", "BATTLE", {0, 1}, 14);
    s.createObject("Back").addComponent<BackToMenu>();
}

}  // namespace game
