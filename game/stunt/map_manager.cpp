#include "game/stunt/map_manager.h"

#include "engine/core/scene_manager.h"
#include "game/economy/bad_logic.h"
#include "game/stunt/camera_effect_before_game.h"
#include "game/stunt/map_config_script.h"

namespace game {

void MapManager::awake() {
    if (!Instance) Instance = this;
    // A level number the build has no template for opens the first level.
    const int count = static_cast<int>(Maps.size());
    indexMap = BadLogic::nameMap >= 0 && BadLogic::nameMap < count ? BadLogic::nameMap : 0;
    if (indexMap >= count) return;
    engine::GameObject& root = scene().instantiate(Maps[static_cast<std::size_t>(indexMap)], engine::Vec3{0, 0, 0});
    level_ = root;
    built_ = indexMap;
    if (onBuilt) onBuilt(root, indexMap);
    auto* config = root.getComponent<MapConfigScript>();
    if (config && cameraEffect) {
        const engine::Vec3 centre = config->_Center ? config->_Center->transform().position() : root.transform().position();
        cameraEffect->setInfo(centre, config->sizeCam);
    }
}

void MapManager::start() {
    // A level picked from outside before the first frame (--set MapManager.indexMap=N) opens the
    // scene on that level, as the level choice does.
    if (built_ >= 0 && indexMap != built_ && indexMap >= 0 && indexMap < static_cast<int>(Maps.size())) {
        BadLogic::nameMap = indexMap;
        if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene("TEST");
    }
}

void MapManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapManager::inspect(engine::Inspector& in) {
    in.boundedField("indexMap", indexMap, 0, Maps.empty() ? 0 : static_cast<int>(Maps.size()) - 1);
    in.reference("level", level_.get());
}

}  // namespace game
