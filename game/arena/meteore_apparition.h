#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// A meteor spawner: every fireTime seconds, while Enable is on, a meteor from its pool starts high
// above the arena (y 40) at a random offset from the spawner and falls. The timer runs either way.
class MeteoreApparition : public engine::Component {
    ENGINE_COMPONENT("MeteoreApparition")
public:
    engine::Vec2 blocPoolPosition{10, 3};  // kept for the scene's data
    float fireTime = 10;
    engine::Prefab bloc;  // the meteor template
    float MinPosition = 0, MaxPosition = 0;
    int pooledAmount = 3;
    float xpos = 0;
    std::vector<engine::Ref<engine::GameObject>> blocs;
    bool Enable = false;

    static constexpr float kDropHeight = 40;

    static void addToArenas();

    void start() override;
    void inspect(engine::Inspector& in) override;

    void CreaBlocs();

private:
    std::vector<std::string> blocNames_;
};

}  // namespace game
