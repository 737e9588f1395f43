// Seeded rounds of the real fight scene: the computer with the sword against a first fighter nobody
// steers (or one that attacks). On an open arena the computer walks over, strikes and ends most
// rounds by knocking the idle fighter into the water; on the ladder's random arenas it heads for
// its target, jumps the pits it can clear and waits at the edge of the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

namespace game {
namespace {

using engine::GameObject;

// Counts what touches a part of the idle first fighter: the computer's weapon (layer 12) or its
// body (layer 11).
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

struct Round {
    std::uint64_t seed = 0;
    int arena = 0;       // the arena template built
    int fightSteps = 0;  // from the release to the end (or the cap)
    int winner = 0;      // 1 first (idle) fighter, 2 the computer, 0 no end
    float startGap = 0;  // computer hand to the idle torso at the release
    float closest = 0;   // the smallest that gap became
    int weaponHits = 0;
    int bodyHits = 0;
    bool swordOn = false;
};

class ComputerRounds : public ::testing::Test {
protected:
    ComputerRounds() : previous_(engine::SettingsStore::install(&store_)) {
        engine::Physics2D::resetSettings();
        engine::Camera::setScreen(1280, 720);
        eng_.addSystem(input_);
        registerGameScenes(eng_.scenes());
    }
    ~ComputerRounds() override {
        eng_.scene().clearAll();
        Skirmish::GameManager::instance.reset();
        CanvasGamePlay::instance.reset();
        engine::SettingsStore::install(previous_);
        engine::Physics2D::resetSettings();
    }

    static constexpr int kCountdownCapSteps = 400;
    static constexpr int kFightCapSteps = 3000;  // 60 s of fighting
    // A hand this close to the torso is at striking distance (the sword is longer).
    static constexpr float kReach = 2.0f;
    // Beach: water at both ends, open sand between the fighters.
    static constexpr int kOpenArena = 6;
    static constexpr int kRandomArena = 21;

    // One round from a fresh load of the fight scene; `map` as the title menu sets it (21 draws).
    // With `attacker` the first fighter is steered at the computer's torso every frame, through the
    // stick a player uses.
    Round playRound(std::uint64_t seed, int map, int level = 9, bool healthBars = false, bool attacker = false) {
        Round r;
        r.seed = seed;
        engine::Random::setSeed(seed);
        eng_.scenes().loadImmediately(eng_.scene(), CanvasGamePlay::kFightScene);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = true;
        gm.AiLevel = level;
        gm.weaponB = 1;  // the sword on both sides
        gm.weaponR = 1;
        gm.HealthBar = healthBars;
        gm.map = map;
        const int computerWinsBefore = gm.DroiteVictory;
        const int idleWinsBefore = gm.GaucheVictory;

        engine::Scene& s = eng_.scene();
        if (GameObject* first = s.find("Perso")) {
            for (engine::Collider2D* c : first->getComponentsInChildren<engine::Collider2D>(true)) {
                if (c->gameObject().getComponent<StrikeProbe>()) continue;
                auto& probe = c->gameObject().addComponent<StrikeProbe>();
                probe.weaponHits = &r.weaponHits;
                probe.bodyHits = &r.bodyHits;
            }
        }

        // The countdown: both heads held until the release.
        GameObject* head = s.find("Tete (3)");
        EXPECT_NE(head, nullptr);
        if (!head) return r;
        auto released = [&] { return head->getComponent<engine::Rigidbody2D>()->constraints() == 0; };
        int waited = 0;
        eng_.headlessFrame();
        while (!released() && waited < kCountdownCapSteps) {
            eng_.headlessFrame();
            ++waited;
        }
        EXPECT_TRUE(released()) << "seed " << seed;
        if (GameBegin* setUp = s.findObjectOfType<GameBegin>(true)) r.arena = GameBegin::templateForIndex(setUp->RandomMap);

        GameObject* hand = s.find("bout2");
        GameObject* torso = s.find("Corps");
        EXPECT_TRUE(hand && torso);
        if (!hand || !torso) return r;
        PlayerDirection* computer = hand->getComponent<PlayerDirection>();
        EXPECT_TRUE(computer && computer->AI && computer->Level == level);
        r.swordOn = s.find("Sword2") != nullptr;
        auto gap = [&] { return (hand->transform().position() - torso->transform().position()).length(); };
        r.startGap = r.closest = gap();
        GameObject* computerTorso = s.find("Corps d");
        for (; r.fightSteps < kFightCapSteps && !endgame::roundEnded(s); ++r.fightSteps) {
            if (attacker && computerTorso) {
                const engine::Vec2 d = computerTorso->transform().position().xy() - torso->transform().position().xy();
                input_.injectStick(engine::StickSide::Right, d.normalized());
            }
            eng_.headlessFrame();
            r.closest = std::min(r.closest, gap());
        }
        if (gm.DroiteVictory != computerWinsBefore) r.winner = 2;
        else if (gm.GaucheVictory != idleWinsBefore) r.winner = 1;
        input_.releaseStick(engine::StickSide::Right);
        return r;
    }

    struct Summary {
        int computerWins = 0, idleWins = 0, unfinished = 0, approached = 0, struck = 0, swords = 0;
    };

    // Plays twenty seeded rounds and prints them with the distribution of winners and lengths.
    Summary playTwenty(int map, std::vector<Round>& rounds) {
        for (std::uint64_t i = 0; i < 20; ++i) rounds.push_back(playRound(9000 + i, map));
        Summary sum;
        std::vector<int> lengths;
        int buckets[5] = {};  // ended within 5 s, 10 s, 20 s, 40 s, 60 s
        std::printf("seed  arena  sword  steps  winner  gap0  closest  swordHits  bodyHits\n");
        for (const Round& r : rounds) {
            std::printf("%4llu  %5d  %5s  %5d  %6s  %4.1f  %7.2f  %9d  %8d\n", static_cast<unsigned long long>(r.seed),
                        r.arena, r.swordOn ? "yes" : "no", r.fightSteps,
                        r.winner == 2 ? "AI" : (r.winner == 1 ? "idle" : "-"), r.startGap, r.closest, r.weaponHits,
                        r.bodyHits);
            sum.computerWins += r.winner == 2;
            sum.idleWins += r.winner == 1;
            sum.unfinished += r.winner == 0;
            sum.approached += r.closest < kReach;
            sum.struck += r.weaponHits > 0;
            sum.swords += r.swordOn;
            if (r.winner == 0) continue;
            lengths.push_back(r.fightSteps);
            const float seconds = static_cast<float>(r.fightSteps) * 0.02f;
            buckets[seconds < 5 ? 0 : seconds < 10 ? 1 : seconds < 20 ? 2 : seconds < 40 ? 3 : 4] += 1;
        }
        std::sort(lengths.begin(), lengths.end());
        auto at = [&](double q) {
            return lengths.empty() ? 0 : lengths[static_cast<std::size_t>(q * static_cast<double>(lengths.size() - 1))];
        };
        std::printf("winners: computer %d, idle fighter %d, no end within %d s: %d\n", sum.computerWins, sum.idleWins,
                    kFightCapSteps / 50, sum.unfinished);
        std::printf("ended rounds, steps of 0.02 s: min %d, median %d, max %d; by length <5 s %d, 5-10 s %d, "
                    "10-20 s %d, 20-40 s %d, 40-60 s %d\n",
                    at(0), at(0.5), at(1), buckets[0], buckets[1], buckets[2], buckets[3], buckets[4]);
        std::printf("approached %d, struck with the sword %d, sword on %d of 20\n", sum.approached, sum.struck,
                    sum.swords);
        return sum;
    }

    engine::SettingsStore store_;
    engine::SettingsStore* previous_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    engine::InputSystem input_;
};

TEST_F(ComputerRounds, LevelNineSwordApproachesStrikesAndEndsMostRoundsOnAnOpenArena) {
    std::vector<Round> rounds;
    const Summary sum = playTwenty(kOpenArena, rounds);
    EXPECT_EQ(sum.swords, 20);
    // Nearly every round the computer walks up to the idle fighter and strikes it with the sword;
    // the bananas on the sand trip it up now and then.
    EXPECT_GE(sum.approached, 15);
    EXPECT_GE(sum.struck, 15);
    // Most rounds end in the computer's favour; the rest mostly end with both in the water, the
    // computer first, or run out of time.
    EXPECT_GT(sum.computerWins, 10);
    EXPECT_GT(sum.computerWins, sum.idleWins + sum.unfinished);
}

// The ladder's draw of arenas: the computer always heads for the idle fighter, and whenever it gets
// there it strikes; a central pit between the spawns stops it at its edge.
TEST_F(ComputerRounds, LevelNineSwordOnTheLadderArenasAlwaysHeadsForTheIdleFighter) {
    std::vector<Round> rounds;
    const Summary sum = playTwenty(kRandomArena, rounds);
    EXPECT_EQ(sum.swords, 20);
    for (const Round& r : rounds) {
        EXPECT_LT(r.closest, 0.8f * r.startGap) << "seed " << r.seed;
        if (r.closest < kReach) {
            EXPECT_GT(r.weaponHits, 0) << "seed " << r.seed;
        }
    }
    EXPECT_GE(sum.approached, 8);
}

// A pit between the spawns, with the same ground beyond it: the strong computer jumps across from
// the edge and reaches the idle fighter in most rounds, rarely falling in on its own.
TEST_F(ComputerRounds, LevelNineJumpsAcrossThePitBetweenTheSpawns) {
    struct Case {
        int map;
        const char* what;
    };
    for (const Case c : {Case{0, "spike canyon"}, Case{4, "rooftops over spikes"}}) {
        const ArenaInfo info = ArenaBuilder::info(GameBegin().Map[GameBegin::templateForIndex(c.map) - 1]);
        int reached = 0, ownFault = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const Round r = playRound(500 + seed, c.map, 9, info.healthBarsOnly);
            reached += r.closest < kReach;
            ownFault += r.winner == 1;
        }
        EXPECT_GE(reached, 3) << c.what;
        EXPECT_LE(ownFault, 1) << c.what;
    }
}

// Every arena, three seeds, 60 s each, against a fighter nobody steers: the figures per level. The
// look-ahead keeps the strong computer out of the pits and lethal zones it used to walk into in
// half the rounds, and it does better than the weakest level on both counts.
TEST_F(ComputerRounds, SweepOfEveryArenaAgainstAnIdleFighter) {
    struct Figures {
        int wins = 0, ownFault = 0, unfinished = 0, rounds = 0;
    };
    auto sweep = [&](int level) {
        Figures f;
        for (int map = 0; map < 32; ++map) {
            if (map == 21) continue;  // the random draw
            const ArenaInfo info = ArenaBuilder::info(GameBegin().Map[GameBegin::templateForIndex(map) - 1]);
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                const Round r = playRound(500 + seed, map, level, info.healthBarsOnly);
                f.rounds += 1;
                f.wins += r.winner == 2;
                f.ownFault += r.winner == 1;
                f.unfinished += r.winner == 0;
                if (r.winner != 2)
                    std::printf("level %d arena %d seed %llu: %s after %d steps\n", level, r.arena,
                                static_cast<unsigned long long>(r.seed), r.winner == 1 ? "lost" : "unfinished",
                                r.fightSteps);
            }
        }
        std::printf("level %d: %d rounds, %d won, %d lost by its own doing, %d unfinished\n", level, f.rounds, f.wins,
                    f.ownFault, f.unfinished);
        return f;
    };
    const Figures nine = sweep(9);
    const Figures one = sweep(1);
    EXPECT_LE(nine.ownFault * 3, nine.rounds);
    EXPECT_LT(nine.ownFault, one.ownFault);
    EXPECT_GT(nine.wins, one.wins);
}

// Against a player who walks straight at it and keeps swinging, the strong computer loses fewer
// rounds than the weak one, over every arena (the attacker's own falls count as wins for either).
TEST_F(ComputerRounds, StrongerLevelLosesLessToAnAttacker) {
    auto losses = [&](int level) {
        int won = 0, lost = 0, rounds = 0;
        for (int map = 0; map < 32; ++map) {
            if (map == 21) continue;
            const ArenaInfo info = ArenaBuilder::info(GameBegin().Map[GameBegin::templateForIndex(map) - 1]);
            for (std::uint64_t seed = 1; seed <= 2; ++seed) {
                const Round r = playRound(700 + seed, map, level, info.healthBarsOnly, true);
                won += r.winner == 2;
                lost += r.winner == 1;
                rounds += 1;
            }
        }
        std::printf("level %d against the attacker: %d rounds, %d won, %d lost, %d unfinished\n", level, rounds, won,
                    lost, rounds - won - lost);
        return lost;
    };
    const int nine = losses(9);
    const int one = losses(1);
    EXPECT_LT(nine, one);
}

}  // namespace
}  // namespace game
