// Seeded rounds of the real fight scene: the computer with the sword against a first fighter nobody
// steers (or one that attacks). On an open arena the computer walks over, strikes and ends most
// rounds by knocking the idle fighter into the water; on the ladder's random arenas it heads for
// its target, jumps the pits it can clear and waits at the edge of the rest. Every round runs in an
// engine and clock of its own (tests/scenario/computer_round.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/computer_brain.h"
#include "game/fighter/player_direction.h"
#include "tests/scenario/computer_round.h"

namespace game {
namespace {

using testing::ComputerRound;
using testing::RoundResult;
using testing::RoundSetup;
using Round = RoundResult;

class ComputerRounds : public ::testing::Test {
protected:
    // A hand this close to the torso is at striking distance (the sword is longer).
    static constexpr float kReach = 2.0f;
    // Beach: water at both ends, open sand between the fighters.
    static constexpr int kOpenArena = 6;
    static constexpr int kRandomArena = 21;

    // One round from a fresh load of the fight scene in a fresh engine; `map` as the title menu
    // sets it (21 draws).
    Round playRound(std::uint64_t seed, int map, int level = 9, bool attacker = false) {
        RoundSetup setup;
        setup.seed = seed;
        setup.map = map;
        setup.level = level;
        setup.attacker = attacker;
        ComputerRound round;
        const Round r = round.play(setup);
        EXPECT_TRUE(r.released) << "seed " << seed;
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
                    RoundSetup{}.fightCapSteps / 50, sum.unfinished);
        std::printf("ended rounds, steps of 0.02 s: min %d, median %d, max %d; by length <5 s %d, 5-10 s %d, "
                    "10-20 s %d, 20-40 s %d, 40-60 s %d\n",
                    at(0), at(0.5), at(1), buckets[0], buckets[1], buckets[2], buckets[3], buckets[4]);
        std::printf("approached %d, struck with the sword %d, sword on %d of 20\n", sum.approached, sum.struck,
                    sum.swords);
        return sum;
    }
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

// Gaps between the spawns that a jump clears from the edge (acid between tree stumps, a spike slot
// between two mesas): the strong computer jumps across, reaches the idle fighter and wins, and
// never drops itself in. The wider pits it can not be sure to clear it leaves alone.
TEST_F(ComputerRounds, LevelNineJumpsTheGapsItCanClearAndWinsBeyond) {
    struct Case {
        int map;
        const char* what;
    };
    for (const Case c : {Case{12, "acid between stumps"}, Case{30, "spike slot between mesas"}}) {
        int won = 0, ownFault = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const Round r = playRound(500 + seed, c.map, 9);
            won += r.winner == 2;
            ownFault += r.winner == 1;
        }
        EXPECT_GE(won, 5) << c.what;
        EXPECT_EQ(ownFault, 0) << c.what;
    }
}

// Gaps farther than one jump carries (an alley between rooftops, spikes between tree tops): the
// strong computer charges again in the air while the ground it left still counts, fires a second
// time over the gap and comes down beyond it, some flights ten units and more from the take-off,
// and wins rounds there that a single jump never reached.
TEST_F(ComputerRounds, LevelNineChargesAgainInTheAirToCrossAWideGap) {
    struct Case {
        int map;
        const char* what;
    };
    int far = 0;
    for (const Case c : {Case{4, "alley between rooftops"}, Case{16, "spikes between tree tops"}}) {
        int twice = 0, won = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            RoundSetup setup;
            setup.seed = 500 + seed;
            setup.map = c.map;
            setup.level = 9;
            ComputerRound round;
            bool flew = false, refired = false;
            float from = 0;
            round.onStep = [&](engine::Scene& s, int) {
                engine::GameObject* hand = s.find("bout2");
                const PlayerDirection* f = hand->getComponent<PlayerDirection>();
                const ComputerBrain* b = hand->getComponent<ComputerBrain>();
                const float x = s.find("Corps d")->transform().position().x;
                if (b->flying && !flew) {
                    from = x;
                    refired = false;
                }
                // The bar full again in the air: the next step fires.
                if (b->flying && f->AbilityControl == PlayerDirection::kAbilitySteps - 1) refired = true;
                if (!b->flying && flew && refired) {
                    twice += 1;
                    far += std::fabs(x - from) >= 10.0f;
                }
                flew = b->flying;
            };
            won += round.play(setup).winner == 2;
        }
        EXPECT_GE(twice, 4) << c.what;
        EXPECT_GE(won, 2) << c.what;
    }
    EXPECT_GE(far, 2);
}

// Every arena, three seeds, 60 s each, against a fighter nobody steers: the figures per level. The
// look-ahead keeps the strong computer out of the pits and lethal zones it used to walk into in
// half the rounds (at most 5 % now), and it does better than the weakest level on both counts.
TEST_F(ComputerRounds, SweepOfEveryArenaAgainstAnIdleFighter) {
    struct Figures {
        int wins = 0, ownFault = 0, unfinished = 0, rounds = 0;
    };
    auto sweep = [&](int level) {
        Figures f;
        for (int map = 0; map < 32; ++map) {
            if (map == 21) continue;  // the random draw
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                const Round r = playRound(500 + seed, map, level);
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
    EXPECT_LE(nine.ownFault * 20, nine.rounds);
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
            for (std::uint64_t seed = 1; seed <= 2; ++seed) {
                const Round r = playRound(700 + seed, map, level, true);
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

// A round is the same whatever ran before it in the process: the engine's clock, which outlives
// scenes and fixtures, once shifted the computer's decision ticks by a frame and changed the round.
TEST_F(ComputerRounds, ARoundPlaysTheSameWhateverRanBefore) {
    const Round first = playRound(503, 0);
    playRound(9001, kOpenArena);
    playRound(7, 13, 1, true);
    const Round again = playRound(503, 0);
    EXPECT_EQ(again.winner, first.winner);
    EXPECT_EQ(again.fightSteps, first.fightSteps);
    EXPECT_EQ(again.weaponHits, first.weaponHits);
    EXPECT_EQ(again.computerEnd.x, first.computerEnd.x);
    EXPECT_EQ(again.computerEnd.y, first.computerEnd.y);
}

// A computer that only ever charges jumps (or only shields), on arenas where it spawns near an
// edge: the charge is held in place and an edge the body slides towards is backed away from, so it
// never drops itself into the pit, the lava or the water. The weakest levels still drift.
TEST_F(ComputerRounds, ChargesOfTheDrawNeverCarryTheStrongLevelsOffAnEdge) {
    struct Case {
        int map;
        const char* what;
    };
    for (const bool jump : {true, false}) {
        for (const Case c : {Case{0, "canyon"}, Case{13, "lava pillars"}, Case{15, "water with a floe"}}) {
            for (const int level : {7, 9}) {
                int ownFault = 0;
                for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                    RoundSetup setup;
                    setup.seed = 40 + seed;
                    setup.map = c.map;
                    setup.level = level;
                    setup.fightCapSteps = 1000;
                    ComputerRound round;
                    round.onStep = [jump](engine::Scene& s, int step) {
                        if (step != 0) return;
                        PlayerDirection* f = s.find("bout2")->getComponent<PlayerDirection>();
                        f->R_Cherche = 0;
                        f->R_Random = 0;
                        f->R_Rienfaire = 0;
                        f->R_Jump = jump ? 100 : 0;
                        f->R_Shield = jump ? 0 : 100;
                    };
                    ownFault += round.play(setup).winner == 1;
                }
                EXPECT_EQ(ownFault, 0) << c.what << (jump ? " jumps" : " shields") << " level " << level;
            }
        }
    }
}

}  // namespace
}  // namespace game
