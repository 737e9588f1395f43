// Seeded rounds of the fight scene with each thrown weapon and firearm on both sides: the computer
// at level 9 against an idle first fighter. Every round must stay sound (no position goes NaN or
// flies off the world, the computer keeps moving) and the rounds are printed with their lengths
// and winners.
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/fighter/player_direction.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

using engine::GameObject;

// Adds nothing to the fixture; it only gives these rounds a suite name of their own.
class WeaponComputerRounds : public DuelWeaponTest {};

struct Weapon {
    int id;
    const char* name;
};

TEST_F(WeaponComputerRounds, LevelNineRoundsWithEveryThrownWeaponAndFirearmStaySound) {
    constexpr int kCap = 3000;  // 60 s of fighting
    const Weapon weapons[] = {{8, "Boomerang"}, {6, "Flail"}, {9, "Gauntlet"}, {28, "Shuriken"}, {15, "Bomb"},
                              {7, "Bow"},       {4, "Gun"},   {21, "Sniper"},  {26, "Bazooka"}};
    std::printf("weapon     seed  steps  winner  computer travel\n");
    for (const Weapon& w : weapons) {
        // Nine weapons with two seeds each make 18 rounds.
        for (std::uint64_t seed : {21u, 22u}) {
            // Puts the weapon and seed into the message of any failure in this round.
            SCOPED_TRACE(std::string(w.name) + " seed " + std::to_string(seed));
            load(w.id, seed);
            Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
            gm.OnePlayer = true;
            gm.AiLevel = 9;
            // The winner is told later by which counter has moved, so both are noted before the
            // fight.
            const int computerWins = gm.DroiteVictory, idleWins = gm.GaucheVictory;
            untilReleased();
            GameObject* hand = scene().find("bout2");
            // A failed ASSERT leaves the whole test, so the weapons after this one are not played.
            ASSERT_NE(hand, nullptr);
            auto* computer = hand->getComponent<PlayerDirection>();
            ASSERT_TRUE(computer && computer->AI);
            // Collected once per round; whether a body is active is asked again at each check,
            // since that can change during the fight.
            std::vector<engine::Rigidbody2D*> bodies = scene().findObjectsOfType<engine::Rigidbody2D>(true);
            float travel = 0;
            engine::Vec2 last = hand->transform().position().xy();
            int steps = 0;
            bool sound = true;
            for (; steps < kCap && !endgame::roundEnded(scene()) && sound; ++steps) {
                idle(1);
                const engine::Vec2 now = hand->transform().position().xy();
                // Adds up the path step by step, so moving to and fro counts even if the hand ends
                // where it began.
                travel += (now - last).length();
                last = now;
                // Bodies are looked at on steps 0, 10, 20 and so on; the travel above is summed on
                // every step.
                if (steps % 10 != 0) continue;
                for (engine::Rigidbody2D* b : bodies) {
                    if (!b || !b->gameObject().activeInHierarchy()) continue;
                    const engine::Vec2 p = b->position();
                    // The finite test is needed beside the range test: a comparison with NaN is
                    // false, so NaN would pass the limit of 10000 unnoticed.
                    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1e4f || std::abs(p.y) > 1e4f) {
                        // This failure does not stop the test: the round ends through the flag,
                        // its line is still printed and the next round follows.
                        ADD_FAILURE() << b->gameObject().name() << " at " << p.x << ", " << p.y << " on step " << steps;
                        sound = false;
                        break;
                    }
                }
            }
            // A dash means that neither counter moved, as when the cap is reached first.
            const char* winner = gm.DroiteVictory != computerWins ? "AI" : gm.GaucheVictory != idleWins ? "idle" : "-";
            std::printf("%-9s  %4llu  %5d  %6s  %8.1f\n", w.name, static_cast<unsigned long long>(seed), steps, winner,
                        travel);
            EXPECT_GT(travel, 10) << "the computer moves its hand about";
        }
    }
}

}  // namespace
}  // namespace game
