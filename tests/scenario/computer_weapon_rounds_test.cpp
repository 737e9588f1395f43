// A seeded round of the real fight scene for each of these weapons: the computer at level 9 on the
// second fighter, the first fighter idle. The computer must use its ability, nothing in the scene
// may end up at a non-finite position, and the computer must keep moving.
#include <cmath>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "game/core/endgame.h"
#include "game/weapons/grappin.h"
#include "game/weapons/lightsab.h"
#include "game/weapons/weapon_base.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

// Fights one round per entry of the weapon list at the end. An entry's id selects the weapon to
// load and shifts the seed, while its name picks out the computer's weapon component and labels
// the test. The round runs until it ends or 2000 steps pass, collecting ability use and distance
// travelled on the way. Both are judged only after the loop, so a round that ends early must
// already have shown them.
struct Weapon {
    int id;
    // Must equal the component's typeName() exactly, or the search finds nothing and the test
    // stops. It also becomes the test's suffix, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
};

class ComputerWeaponRound : public DuelWeaponTest, public ::testing::WithParamInterface<Weapon> {};

TEST_P(ComputerWeaponRound, LevelNineUsesItsAbilityWithoutFaultOrStandstill) {
    const Weapon w = GetParam();
    // The seed differs per weapon but is fixed between runs: id 5 plays seed 4205.
    load(w.id, 4200 + static_cast<std::uint64_t>(w.id));
    Skirmish::GameManager& gm = *Skirmish::GameManager::instance;
    gm.OnePlayer = true;
    gm.AiLevel = 9;
    engine::Scene& s = scene();
    step();

    WeaponBase* computer = nullptr;
    for (WeaponBase* b : s.findObjectsOfType<WeaponBase>()) {
        // Of the two sabres, the main one owns the abilities.
        auto* sabre = dynamic_cast<lightsab*>(b);
        if (b->PlayerOneOrTwo && std::string(b->typeName()) == w.name && (!sabre || sabre->MainSabre)) computer = b;
    }
    ASSERT_NE(computer, nullptr);
    auto* hook = dynamic_cast<grappin*>(computer);
    engine::GameObject* torso = s.find("Corps d");
    ASSERT_NE(torso, nullptr);

    bool used = false;
    float travelled = 0;
    engine::Vec2 last = torso->transform().position().xy();
    int steps = 0;
    for (; steps < 2000 && !endgame::roundEnded(s); ++steps) {
        step();
        // The hook counts as used once isGrab is false, the others once a cooldown runs. The flag
        // latches, so a cooldown that has run out again by the end still counts.
        used = used || (hook ? !hook->isGrab : computer->Cooldown > 0);
        const engine::Vec2 p = torso->transform().position().xy();
        // Sums the path step by step, so walking back and forth counts even if the torso ends
        // where it began.
        travelled += (p - last).length();
        last = p;
        // Checks at steps 0, 25, 50 and so on; the first bad body ends the test and is named by
        // its path.
        if (steps % 25 == 0)
            for (engine::Rigidbody2D* body : s.findObjectsOfType<engine::Rigidbody2D>()) {
                const engine::Vec2 q = body->position();
                ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << body->gameObject().path() << " step " << steps;
            }
    }
    std::printf("%s: %d steps, %s, computer travelled %.1f\n", w.name, steps,
                endgame::roundEnded(s) ? "round ended" : "no end", travelled);
    EXPECT_TRUE(used) << "the computer never used the ability";
    EXPECT_GT(travelled, 10.0f) << "the computer stood still";
}

INSTANTIATE_TEST_SUITE_P(Weapons, ComputerWeaponRound,
                         ::testing::Values(Weapon{3, "grappin"}, Weapon{12, "Knife"}, Weapon{14, "katana"},
                                           Weapon{16, "PortalGun"}, Weapon{17, "Faux"}, Weapon{18, "SCi"},
                                           Weapon{19, "Hache"}, Weapon{20, "Lance"}, Weapon{24, "Lancier"},
                                           Weapon{25, "lightsab"}, Weapon{30, "Pinceau"}, Weapon{10, "IceCream"},
                                           Weapon{11, "Boot"}, Weapon{13, "Guitarre"}, Weapon{22, "Bouclier"},
                                           Weapon{27, "Pioche"}, Weapon{5, "Baguette"},
                                           Weapon{23, "InfinityGauntlet"}, Weapon{29, "IronHand"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
