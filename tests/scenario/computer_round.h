#pragma once
// One seeded round of the real fight scene: the computer on the second fighter against a first
// fighter nobody steers, or one that walks at it swinging (through the stick a player uses). Each
// round runs in an engine, physics world, settings store and clock of its own, so a round plays the
// same whatever ran before it in the process. Shared by the scenario tests and the sweep tool.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "game/arena/arena_builder.h"
#include "game/core/canvas_game_play.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/fighter/player_direction.h"
#include "game/scenes/scene_registry.h"

namespace game::testing {

// Counts what touches a part of the first fighter: the computer's weapon (layer 12) or its body
// (layer 11).
class StrikeProbe : public engine::Component {
    ENGINE_COMPONENT("StrikeProbe")
public:
    int* weaponHits = nullptr;
    int* bodyHits = nullptr;
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        if (!c.gameObject) return;
        if (c.gameObject->layer() == 12 && weaponHits) *weaponHits += 1;
        if (c.gameObject->layer() == 11 && bodyHits) *bodyHits += 1;
    }
};

struct RoundSetup {
    std::uint64_t seed = 1;
    int map = 0;  // as the title menu sets it (21 draws one)
    int level = 9;
    bool attacker = false;
    int weapon = 1;  // on both sides; the sword
    int fightCapSteps = 3000;  // 60 s of fighting
};

struct RoundResult {
    std::uint64_t seed = 0;
    int arena = 0;       // the arena template built
    int fightSteps = 0;  // from the release to the end (or the cap)
    int winner = 0;      // 1 first fighter, 2 the computer, 0 no end
    float startGap = 0;  // computer hand to the first torso at the release
    float closest = 0;   // the smallest that gap became
    int weaponHits = 0;
    int bodyHits = 0;
    bool swordOn = false;
    bool released = false;
    engine::Vec2 computerEnd{};  // the computer's torso when the round ended (or at the cap)
};

class ComputerRound {
public:
    static constexpr int kCountdownCapSteps = 400;

    // Called after every fighting frame (for a tool's own look at the round).
    std::function<void(engine::Scene&, int step)> onStep;

    ComputerRound() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Engine::resetTime();
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
    }
    ~ComputerRound() {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }
    ComputerRound(const ComputerRound&) = delete;
    ComputerRound& operator=(const ComputerRound&) = delete;

    // Whether the arena is fought with health bars only.
    static bool healthBarsFor(int map) {
        if (map == 21) return false;
        return ArenaBuilder::info(GameBegin().Map[GameBegin::templateForIndex(map) - 1]).healthBarsOnly;
    }

    RoundResult play(const RoundSetup& setup) {
        RoundResult r;
        r.seed = setup.seed;
        engine::Random::setSeed(setup.seed);
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = true;
        gm.AiLevel = setup.level;
        gm.weaponB = setup.weapon;
        gm.weaponR = setup.weapon;
        gm.HealthBar = healthBarsFor(setup.map);
        gm.map = setup.map;
        const int computerWinsBefore = gm.DroiteVictory;
        const int firstWinsBefore = gm.GaucheVictory;

        engine::Scene& s = eng_.scene();
        if (engine::GameObject* first = s.find("Perso")) {
            for (engine::Collider2D* c : first->getComponentsInChildren<engine::Collider2D>(true)) {
                if (c->gameObject().getComponent<StrikeProbe>()) continue;
                auto& probe = c->gameObject().addComponent<StrikeProbe>();
                probe.weaponHits = &r.weaponHits;
                probe.bodyHits = &r.bodyHits;
            }
        }

        // The countdown: both heads held until the release.
        engine::GameObject* head = s.find("Tete (3)");
        if (!head) return r;
        auto released = [&] { return head->getComponent<engine::Rigidbody2D>()->constraints() == 0; };
        eng_.headlessFrame();
        for (int waited = 0; !released() && waited < kCountdownCapSteps; ++waited) eng_.headlessFrame();
        r.released = released();
        if (GameBegin* setUp = s.findObjectOfType<GameBegin>(true)) r.arena = GameBegin::templateForIndex(setUp->RandomMap);

        engine::GameObject* hand = s.find("bout2");
        engine::GameObject* torso = s.find("Corps");
        engine::GameObject* computerTorso = s.find("Corps d");
        if (!hand || !torso || !computerTorso) return r;
        r.swordOn = hasSword(s);
        auto gap = [&] { return (hand->transform().position() - torso->transform().position()).length(); };
        r.startGap = r.closest = gap();
        for (; r.fightSteps < setup.fightCapSteps && !endgame::roundEnded(s); ++r.fightSteps) {
            if (setup.attacker) {
                const engine::Vec2 d = computerTorso->transform().position().xy() - torso->transform().position().xy();
                input_.injectStick(engine::StickSide::Right, d.normalized());
            }
            eng_.headlessFrame();
            r.closest = std::min(r.closest, gap());
            if (onStep) onStep(s, r.fightSteps);
        }
        r.computerEnd = computerTorso->transform().position().xy();
        if (gm.DroiteVictory != computerWinsBefore) r.winner = 2;
        else if (gm.GaucheVictory != firstWinsBefore) r.winner = 1;
        input_.releaseStick(engine::StickSide::Right);
        return r;
    }

    engine::Scene& scene() { return eng_.scene(); }

private:
    static bool hasSword(engine::Scene& s) { return s.find("Sword2") != nullptr; }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
};

}  // namespace game::testing
