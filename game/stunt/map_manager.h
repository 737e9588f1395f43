#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class CameraEffectBeforeGame;

// Builds the chosen stunt level (BadLogic.nameMap) when the play scene opens and hands its
// overview framing to the pre-launch camera.
class MapManager : public engine::Component {
    ENGINE_COMPONENT("MapManager")
public:
    static inline MapManager* Instance = nullptr;

    std::vector<engine::Prefab> Maps;  // level templates by level number
    int indexMap = 0;
    engine::Ref<CameraEffectBeforeGame> cameraEffect;
    // The scene wires the controller's launch points and the cameras to the built level.
    std::function<void(engine::GameObject& level, int index)> onBuilt;

    engine::GameObject* level() const { return level_.get(); }
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Ref<engine::GameObject> level_;
    int built_ = -1;
};

}  // namespace game
