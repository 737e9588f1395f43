#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Menu": the title screen (modes, sound, privacy, consent) and the option screen (both fighters'
// weapon, skin colour, accessory and outline, the arena, health bars, same random weapon,
// handedness, "Go"). It creates the duel controller when none survived and routes its touches to
// the menu buttons.
void buildMenuScene(engine::Scene& scene);

}  // namespace game
