/*
 * Builds a standalone screen around the level panel, with the economy objects and a camera of its
 * own.
 */
#include "game/stunt/select/level_choice_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/economy/bad_logic.h"
#include "game/scenes/economy_objects.h"
#include "game/stunt/select/map_select_panel.h"
#include "game/stunt/select/select_map_manager.h"

namespace game {

void buildLevelChoiceScene(engine::Scene& s) {
    // Boosters set earlier don't carry over into the level chosen here.
    BadLogic::clearBoosters();
    addEconomyObjects(s, true);
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(engine::Vec3{0, 0, -10});
    cam.addComponent<engine::Camera>().backgroundColor = engine::Color::rgb(15, 23, 42);
    MapSelectPanel panel = addMapSelectPanel(s);
    // There is no menu behind this screen to return to, so closing loads a scene.
    panel.manager->closeAction = [] {
        if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene(0);
    };
    // addMapSelectPanel hands the panel over switched off.
    panel.root->setActive(true);
}

}  // namespace game
