#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// The stunt runs' meteor shower: while a run is playing, every secondsDrop seconds one meteor of
// its pool drops from a spawn point drawn at random. With every meteor out, none drops.
class MeteorScript : public engine::Component {
    ENGINE_COMPONENT("MeteorScript")
public:
    static engine::Ref<MeteorScript> Instance;  // the last shower started
    // A stunt run is launched and not ended (the stunt mode's run flag).
    static inline bool playing = false;

    std::vector<engine::Vec2> pointSpawn;
    engine::Prefab meteo;
    int number = 0;
    std::vector<engine::Ref<engine::GameObject>> metes;
    float timer = 0;
    float secondsDrop = 2;
    engine::Ref<engine::GameObject> target;  // the main camera, kept for the scene's data

    static void addToArenas();

    void start() override;
    void update() override;
    void inspect(engine::Inspector& in) override;

    // Destroys the pool (the stunt mode's reset; start() makes a new one).
    void RemoveMetes();

private:
    void drop();
    std::vector<std::string> meteNames_;
};

}  // namespace game
