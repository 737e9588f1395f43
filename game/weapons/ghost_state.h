#pragma once

namespace engine {
class GameObject;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// The intangible "ghost" of a fighter: every sprite under its root fades and every object moves to
// the intangible layer, so it passes through the other fighter. Restoring brings full alpha and
// the fighter's own body layer back.
class GhostState {
public:
    static constexpr float kAlpha = 0.35f;

    // keepWeapons leaves objects tagged "arme" as they are.
    static void enter(engine::GameObject& fighter, float alpha, bool keepWeapons);
    // The body layer is 8 for the first fighter; for the second 8 in two-player survival, else 11.
    static void restore(engine::GameObject& fighter, bool secondFighter, const Skirmish::GameManager* gm,
                        bool keepWeapons);
    static int restoredLayer(bool secondFighter, const Skirmish::GameManager* gm);
};

}  // namespace game
