#pragma once

namespace game {

// Registers every arena hazard and scenery mover with the arena builder (each from its own file).
// The builder calls it the first time it needs its registry.
void installArenaHazards();

}  // namespace game
