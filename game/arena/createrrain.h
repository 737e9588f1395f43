#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// A block spawner: from a pool made at start it drops a block at a random place every fireTime
// seconds, the first after TimeDepartBloc. With every block of the pool out, nothing drops.
class Createrrain : public engine::Component {
    ENGINE_COMPONENT("Createrrain")
public:
    engine::Vec2 blocPoolPosition{10, 3};
    float fireTime = 10;
    engine::Prefab bloc;  // the block template
    float MinPosition = 0, MaxPosition = 0;
    int pooledAmount = 3;
    float xpos = 0, ypos = 0;
    float hauteurObjectmin = 0, hauteurObjectmax = 0;
    float TimeDepartBloc = 5;
    int mirroir = 0;
    std::vector<engine::Ref<engine::GameObject>> blocs;

    static void addToArenas();

    void start() override;
    void inspect(engine::Inspector& in) override;

    void CreaBlocs();

private:
    std::vector<std::string> blocNames_;  // "blocs[0]"... for the inspector
};

}  // namespace game
