// The fight scene with the computer on both fighters, as the tournament plays it: the first
// fighter's computer steers at the second fighter, not at itself, and its weapon follows the
// computer's steering instead of the idle stick, so it fires its ability too.
#include "engine/core/game_object.h"
#include "game/core/endgame.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/baguette.h"
#include "game/weapons/iron_hand.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

class ComputerAgainstComputer : public DuelWeaponTest {};

TEST_F(ComputerAgainstComputer, TheFirstFightersComputerFightsTheSecondWithItsAbility) {
    for (int weapon : {5, 29}) {
        SCOPED_TRACE(weapon);
        load(weapon, 901);
        Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
        gm.OnePlayer = true;
        gm.AiLevel = 9;
        PlayerDirection& first = component<PlayerDirection>("Perso/bout");
        first.AiMaster = true;
        untilReleased();
        ASSERT_TRUE(first.AI);
        ASSERT_TRUE(component<PlayerDirection>("Perso 2/bout2").AI);
        WeaponBase* blue = nullptr;
        for (WeaponBase* w : scene().findObjectsOfType<WeaponBase>())
            if (!w->PlayerOneOrTwo) blue = w;
        ASSERT_NE(blue, nullptr);
        ASSERT_TRUE(PlayerDirection::aiTarget);
        EXPECT_EQ(PlayerDirection::aiTarget(first), scene().find("Perso 2/Corps d"));
        EXPECT_EQ(PlayerDirection::aiTarget(component<PlayerDirection>("Perso 2/bout2")), scene().find("Perso/Corps"));
        bool used = false;
        for (int s = 0; s < 1500 && !endgame::roundEnded(scene()) && !used; ++s) {
            idle(1);
            used = blue->Cooldown > 0;
        }
        EXPECT_TRUE(used) << "the first fighter's computer fired its weapon";
    }
}

}  // namespace
}  // namespace game
