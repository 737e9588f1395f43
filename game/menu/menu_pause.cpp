/*
 * Sets the pause flag and the engine's time scale together; resumeMenu restores scale 1 whatever
 * pauseMenu was given.
 */
#include "game/menu/menu_pause.h"

#include "engine/core/time.h"
#include "game/economy/bad_logic.h"

namespace game {

void pauseMenu(float timeScale) {
    BadLogic::pause = true;
    engine::Time::setTimeScale(timeScale);
}

void resumeMenu() {
    BadLogic::pause = false;
    engine::Time::setTimeScale(1);
}

}  // namespace game
