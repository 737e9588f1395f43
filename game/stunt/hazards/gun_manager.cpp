/*
 * Keeps the scene's launchers in two lists and resets them by switching their objects off and on.
 * The off-and-on cycle is what re-arms a rocket launcher, since its onEnable refills the shot
 * count and clears the fired flag.
 */
#include "game/stunt/hazards/gun_manager.h"

#include "engine/core/scene.h"
#include "game/stunt/hazards/bom_gun.h"
#include "game/stunt/hazards/rocket_gun.h"

namespace game {

void GunManager::awake() { instance = this; }

void GunManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GunManager::start() { findLaunchers(); }

void GunManager::findLaunchers() {
    // Emptied first, so a repeated call doesn't list a launcher twice.
    bomGuns.clear();
    rocketGuns.clear();
    for (BomGun* g : scene().findObjectsOfType<BomGun>(true)) bomGuns.emplace_back(g);
    for (RocketGun* g : scene().findObjectsOfType<RocketGun>(true)) rocketGuns.emplace_back(g);
}

void GunManager::OnEndGame() {
    std::vector<engine::Ref<engine::GameObject>> launchers;
    auto takeDown = [&](engine::GameObject& o) {
        o.setActive(false);
        // The first two children are the launcher's own; the rest are what it fired.
        const std::vector<engine::GameObject*> children = o.children();
        // The loop walks a separate list, so destroying a child can't shift the indexes.
        for (std::size_t i = 2; i < children.size(); ++i) scene().destroy(*children[i]);
        launchers.emplace_back(&o);
    };
    for (auto& g : bomGuns)
        if (g) takeDown(g->gameObject());
    for (auto& g : rocketGuns)
        if (g) takeDown(g->gameObject());
    startCoroutine(rearm(std::move(launchers)));
}

engine::Coroutine GunManager::rearm(std::vector<engine::Ref<engine::GameObject>> launchers) {
    co_await engine::WaitForSecondsRealtime{rearmDelay};
    // A launcher destroyed during the wait is skipped; the coroutine owns its list, so a new
    // findLaunchers call doesn't alter it.
    for (auto& o : launchers)
        if (o) o->setActive(true);
}

void GunManager::inspect(engine::Inspector& in) {
    in.field("rearmDelay", rearmDelay);
    in.readOnly("bomGuns", static_cast<int>(bomGuns.size()));
    in.readOnly("rocketGuns", static_cast<int>(rocketGuns.size()));
}

}  // namespace game
