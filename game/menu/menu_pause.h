#pragma once

namespace game {

// A menu panel that freezes the game behind it: BadLogic.pause with the time scale it asks for.
void pauseMenu(float timeScale);
// Lifts it again. Nothing on the menu sets the time scale every frame, so the panel that lifts the
// pause also gives the time scale back, or the menu would stay frozen.
void resumeMenu();

}  // namespace game
