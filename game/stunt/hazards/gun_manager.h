#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace game {

class BomGun;
class RocketGun;

// The level's launchers, found when the level starts; the run's reset re-arms them all.
class GunManager : public engine::Component {
    ENGINE_COMPONENT("GunManager")
public:
    static inline GunManager* instance = nullptr;
    std::vector<engine::Ref<BomGun>> bomGuns;
    std::vector<engine::Ref<RocketGun>> rocketGuns;
    float rearmDelay = 0.5f;  // seconds of real time

    // Switches every launcher off, clears what it fired and switches it on again a moment later.
    void OnEndGame();
    // Lists the scene's launchers (the level's start does; so does a level built later).
    void findLaunchers();
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Coroutine rearm(std::vector<engine::Ref<engine::GameObject>> launchers);
};

}  // namespace game
