/*
 * Walks a fighter's object tree and gives each sprite-bearing object one alpha and one layer.
 * enter() and restore() share that walk and keep no record of what was there before, so restore()
 * writes full alpha and a single computed body layer. Pass both the same keepWeapons, or weapons
 * are changed on one side alone.
 */
#include "game/weapons/ghost_state.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

// Every object under the root that draws a sprite.
template <class Visit>
void eachObject(engine::GameObject& o, bool keepWeapons, Visit&& visit) {
    // Skipping a weapon skips that object alone: the walk still goes down into its children.
    if (!(keepWeapons && o.compareTag("arme")) && o.getComponent<engine::SpriteRenderer>()) visit(o);
    for (engine::GameObject* child : o.children()) eachObject(*child, keepWeapons, visit);
}

void setAlpha(engine::GameObject& o, float alpha) {
    for (engine::SpriteRenderer* sr : o.getComponents<engine::SpriteRenderer>()) sr->color = sr->color.withAlpha(alpha);
}

}  // namespace

void GhostState::enter(engine::GameObject& fighter, float alpha, bool keepWeapons) {
    eachObject(fighter, keepWeapons, [&](engine::GameObject& o) {
        setAlpha(o, alpha);
        o.setLayer(WeaponLayers::kIntangible);
    });
}

int GhostState::restoredLayer(bool secondFighter, const Skirmish::GameManager* gm) {
    if (!secondFighter) return WeaponLayers::kBlueBody;
    // Without a manager the second fighter gets the red layer.
    return gm && gm->TwoPlayerSurvival ? WeaponLayers::kBlueBody : WeaponLayers::kRedBody;
}

void GhostState::restore(engine::GameObject& fighter, bool secondFighter, const Skirmish::GameManager* gm,
                         bool keepWeapons) {
    const int layer = restoredLayer(secondFighter, gm);
    eachObject(fighter, keepWeapons, [&](engine::GameObject& o) {
        setAlpha(o, 1);
        o.setLayer(layer);
    });
}

}  // namespace game
