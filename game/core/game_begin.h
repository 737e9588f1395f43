#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"

namespace game {

namespace Skirmish {
class GameManager;
}

// Match set-up of a duel scene, run once before its first frame: joysticks by handedness, the
// two-player survival layer merge, both heads frozen, the arena chosen (fixed or random), built and
// painted, score texts and health bars, fighter outlines. StartBattle releases the fighters.
class GameBegin : public engine::Component {
    ENGINE_COMPONENT("GameBegin")
public:
    engine::Ref<engine::Rigidbody2D> rbjoueur1;
    engine::Ref<engine::Rigidbody2D> rbjoueur2;
    int count = 0;
    int MapSelection = 0;
    int RandomMap = 0;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::LineRenderer> SwordCharge;
    int TotalMap = 0;
    int minMap = 0;
    // Templates are arena data files (assets/arenas), the way a scene holds its prefabs.
    std::string SurvivalMap = "arenas/survival.json";
    std::array<std::string, 31> Map;  // Map[0] is the template "Map1", Map[30] "Map31"
    engine::Ref<engine::GameObject> NuageSystem;
    engine::Ref<engine::GameObject> Soleil;
    engine::Ref<Skirmish::GameManager> SkinChoose;
    engine::Ref<engine::GameObject> JoystickToErase;
    engine::Ref<engine::GameObject> JoystickDroiteToErase;
    engine::Ref<engine::GameObject> Joystick1Base;
    engine::Ref<engine::GameObject> JoystickMoove;
    engine::Ref<engine::GameObject> BarreGauche;
    engine::Ref<engine::GameObject> BarreDroite;
    std::vector<engine::Ref<engine::GameObject>> LimiteDeLaMap;
    engine::Ref<engine::GameObject> TwoPLayer;
    engine::Ref<engine::GameObject> Player1;
    engine::Ref<engine::GameObject> Player2;
    engine::Ref<engine::GameObject> ScoreGauche;
    engine::Ref<engine::GameObject> ScoreDroite;

    GameBegin();

    // Called by the pre-fight countdown.
    void StartBattle();

    // The arena the set-up built this round (null before start or for an index without a row).
    engine::GameObject* arena() const { return arena_.get(); }

    // Template number (1 for "Map1") that an arena index clones; 0 when the index has no row.
    static int templateForIndex(int index);
    // The data file of every arena of the table and of the survival arena, as the defaults name them.
    static std::vector<std::string> arenaFiles();
    // The "Random" arena draw: 21 is never drawn, nor 22 without health bars (each draw without
    // them logs "Random Sans HP"); 31 lies outside the health-bar range.
    static int drawRandomArena(bool healthBar, int minMap);
    // Effector mask of the second fighter's layers rewritten onto the first fighter's ones.
    static std::uint32_t mergeSecondFighterMask(std::uint32_t mask);

    // Adds the match set-up to a duel scene: the backdrop, clouds and sun, the boundary walls, the
    // score texts when the scene has none, and the GameBegin object. Scene objects it refers to are
    // looked up by their names ("Perso", "Perso 2", "Tete", "Tete (3)", "Left Joystick",
    // "Right Joystick", "BarreGauche", "BarreDroite", "ScoreGauche", "ScoreDroite"), now and again at
    // start for those still missing, so the call can come before or after the fighters are built.
    static GameBegin& addToScene(engine::Scene& scene);

    void start() override;
    void inspect(engine::Inspector& in) override;

private:
    void resolveMissingReferences();
    void setUpJoysticks();
    void prepareSurvival();
    void chooseArena();
    void buildArena(int index);
    void applyOutline(engine::GameObject* player, bool outline, engine::Color skin);
    void setBackdrop(engine::Color start, engine::Color end);

    engine::Ref<engine::GameObject> arena_;
};

}  // namespace game
