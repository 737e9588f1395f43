#pragma once
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace game {

// The option screen's previews, redrawn from the controller's settings.

// Shows the arena preview (`map`) whose MapNum is the chosen arena, or -1 in survival.
void redrawArenaPreviews(engine::Scene& scene, int arena, bool survival);

// The computer-level button works only against the computer: it is switched on in one-player
// mode and off for two players, so a second player's label cannot turn into a level.
void redrawAiLevelButton(engine::Scene& scene, bool onePlayer);

// One side's weapon previews (ArmeBleu / ArmeRouge) and accessory previews (SkinBleu / SkinRouge):
// the one matching the choice is shown, the rest hidden; accessory 1 takes the skin colour.
void redrawBluePreviews(engine::Scene& scene, int weapon, int accessory, engine::Color skinColor);
void redrawRedPreviews(engine::Scene& scene, int weapon, int accessory, engine::Color skinColor);

}  // namespace game
