/*
 * Recolours two lights on each update from the world x of their trains, keeping no state between
 * updates.
 */
#include "game/stunt/hazards/gare_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
void signal(const engine::GameObject* train, engine::SpriteRenderer* light) {
    if (!train || !light) return;
    // Both sides count and the bound is inclusive: x = -80 or 80 gives kAlarm, 80.5 gives kQuiet.
    light->color = std::abs(train->transform().position().x) <= GareManager::kNear ? GareManager::kAlarm : GareManager::kQuiet;
}
}  // namespace

void GareManager::update() {
    signal(Train1.get(), AlarmeHaut.get());
    signal(Train2.get(), AlarmeBas.get());
}

void GareManager::inspect(engine::Inspector& in) {
    in.reference("Train1", Train1.get());
    in.reference("Train2", Train2.get());
}

}  // namespace game
