#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Menu": the title scene. It creates the duel controller when none survived; the title and
// option screens come with the menus.
void buildMenuScene(engine::Scene& scene);

// "Menu 1": stands in for the battle ladder's versus screen and goes back to "Menu".
void buildVersusScene(engine::Scene& scene);

}  // namespace game
