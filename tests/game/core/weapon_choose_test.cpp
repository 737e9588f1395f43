/*
 * Checks how the two weapon ids on the GameManager decide which objects each fighter keeps. The
 * fixture builds a duel with all the weapons present, and one frame makes weaponChoose switch on
 * the chosen rows and remove the rest; the tests then compare the survivors with the table. An id
 * of 0 asks for a random draw, reported in Choose1 or Choose2 as an index from 0 to 29, one below
 * the weapon id, while a fixed id leaves kNoDraw there. Because a run removes objects, a scene
 * serves for one run, and tests that loop build a new one each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_manager.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/collision_weapon.h"
#include "game/prefabs/fighter_prefab.h"
#include "game/prefabs/weapon_prefabs.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"

namespace game {
namespace {

using engine::GameObject;

// Both fighters with their thirty weapons and spare objects, the way "duel 1" builds them; one
// frame runs the assignment and the removals at the end of that frame.
class WeaponChooseTest : public ::testing::Test {
protected:
    WeaponChooseTest() {
        // Time and physics settings are static, so values left by an earlier test are reset before
        // anything is built.
        engine::Engine::resetTime();
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
        buildFighter(s, false, {-5, 0});
        buildFighter(s, true, {5, 0});
        wc_ = &buildDuelWeapons(s);
        // Three accessories per side, all switched off, so one that is on after a run was switched
        // on by that run.
        for (int num = 0; num < 3; ++num) {
            GameObject& hat = s.createObject("Hat " + std::to_string(num));
            hat.addComponent<SkinBleu>().num = num;
            hat.setActive(false);
            GameObject& hat2 = s.createObject("Hat d " + std::to_string(num));
            hat2.addComponent<SkinRouge>().num = num;
            hat2.setActive(false);
        }
    }
    ~WeaponChooseTest() override { eng_.scene().clearAll(); }

    // The choices must be set before the frame, because the assignment happens during it.
    void run(int weaponB, int weaponR, bool same = false) {
        gm_->weaponB = weaponB;
        gm_->weaponR = weaponR;
        gm_->RandomSameWeapon = same;
        eng_.headlessFrame();
    }

    // Names of the weapon objects still in the scene.
    std::set<std::string> alive() {
        std::set<std::string> out;
        // A removed object reads as null through its field. This tells presence only; whether a
        // survivor is switched on is checked separately.
        for (std::string_view n : weaponChoose::objectFieldNames())
            if (wc_->object(n)) out.insert(std::string(n));
        return out;
    }
    // An id without a row gives an empty set, which stands for a fighter with bare hands. Unused
    // name slots in a row are skipped.
    static std::set<std::string> objectsOf(int id, bool red) {
        std::set<std::string> out;
        if (const weaponChoose::Row* r = weaponChoose::row(id))
            for (std::string_view n : red ? r->red : r->blue)
                if (!n.empty()) out.insert(std::string(n));
        return out;
    }
    static std::set<std::string> both(int blue, int red) {
        auto a = objectsOf(blue, false), b = objectsOf(red, true);
        a.insert(b.begin(), b.end());
        return a;
    }
    // A pool keeps its length when its objects are destroyed and its references turn null, so the
    // live ones must be counted; size() would not show the loss.
    static int aliveCount(const std::vector<engine::Ref<GameObject>>& pool) {
        int n = 0;
        for (auto& o : pool) n += o ? 1 : 0;
        return n;
    }

    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    Skirmish::GameManager* gm_ = nullptr;
    weaponChoose* wc_ = nullptr;
};

TEST(WeaponChooseTable, IdsNamesAndObjectsAsTheMenuShowsThem) {
    const auto& t = weaponChoose::table();
    for (int id = 1; id <= 30; ++id) {
        // Row id sits at index id - 1, so the table has to stay sorted by id without gaps.
        const auto& r = t[static_cast<std::size_t>(id - 1)];
        EXPECT_EQ(r.id, id);
        // The controller's menu table and this one name every weapon alike.
        EXPECT_EQ(r.menuName, Skirmish::GameManager::weaponMenuName(id)) << id;
        EXPECT_EQ(r.fontSize, Skirmish::GameManager::weaponMenuFontSize(id)) << id;
        // A red name is the blue one with 2 in place of 1 (11 -> 22).
        for (int k = 0; k < 2; ++k) {
            // Changes each 1 in the blue name, not just the last: Chaussure11 has to become
            // Chaussure22.
            std::string b(r.blue[static_cast<std::size_t>(k)]), red(r.red[static_cast<std::size_t>(k)]);
            for (char& c : b)
                if (c == '1') c = '2';
            EXPECT_EQ(b, red) << id;
        }
    }
    // Pins the number of object fields, so this figure must change along with any field that is
    // added or removed.
    EXPECT_EQ(weaponChoose::objectFieldNames().size(), 82u);
    // 0 asks for a random draw and 31 lies past the end, so neither has a row.
    EXPECT_EQ(weaponChoose::row(0), nullptr);
    EXPECT_EQ(weaponChoose::row(31), nullptr);
    // The pairings that the names hide.
    EXPECT_EQ(weaponChoose::row(6)->blue[0], "Yoyo1");
    EXPECT_EQ(weaponChoose::row(8)->red[1], "Boot22");
    EXPECT_EQ(weaponChoose::row(11)->blue[1], "Chaussure11");
    // The order is part of the check: the spare pools are not sorted by id.
    int order[6];
    for (int i = 0; i < 6; ++i) order[i] = weaponChoose::spares()[static_cast<std::size_t>(i)].id;
    EXPECT_EQ(std::vector<int>(order, order + 6), (std::vector<int>{7, 15, 27, 16, 25, 30}));
}

// Every fixed pair keeps exactly its two rows' objects, switched on, and drops everything else.
TEST_F(WeaponChooseTest, EveryFixedIdSwitchesOnItsRowOnly) {
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE(id);
        // The first pass uses the scene from the constructor. Later passes need a new one, because
        // the previous run removed most of the weapons.
        if (id > 1) {
            eng_.scene().clearAll();
            engine::Scene& s = eng_.scene();
            engine::Scene::BuildScope scope(s);
            gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
            buildFighter(s, false, {-5, 0});
            buildFighter(s, true, {5, 0});
            wc_ = &buildDuelWeapons(s);
        }
        // Pairs 1 with 30, 2 with 29 and so on, so thirty passes cover every id on both sides. The
        // two never match, since 31 is odd.
        const int red = 31 - id;
        run(id, red);
        EXPECT_EQ(wc_->Choose1, weaponChoose::kNoDraw);
        EXPECT_EQ(wc_->Choose2, weaponChoose::kNoDraw);
        EXPECT_EQ(alive(), both(id, red));
        for (const std::string& n : both(id, red)) EXPECT_TRUE(wc_->object(n)->activeInHierarchy()) << n;
        for (const weaponChoose::Spare& sp : weaponChoose::spares()) {
            // sp.blue is a pointer to a member, so ->* picks that pool on this chooser. A pool may
            // survive only if its weapon is the one that this side holds.
            EXPECT_EQ(aliveCount(wc_->*sp.blue) > 0, sp.id == id) << sp.blueName;
            EXPECT_EQ(aliveCount(wc_->*sp.red) > 0, sp.id == red) << sp.redName;
        }
    }
}

TEST_F(WeaponChooseTest, BowOnlyForBlueKeepsBlueArrowsAndDropsRedOnes) {
    const std::size_t arrows = wc_->FlecheBLeu.size();
    // Guards the premise: with an empty pool the checks below would pass without showing anything.
    ASSERT_GT(arrows, 0u);
    run(7, 1);
    EXPECT_EQ(aliveCount(wc_->FlecheBLeu), static_cast<int>(arrows));
    for (auto& a : wc_->FlecheBLeu) EXPECT_FALSE(a->activeSelf());  // kept in the pool, off
    EXPECT_EQ(aliveCount(wc_->FlecheRouge), 0);
    // Counts cannot be negative, so a sum of 0 means that each of the three pools is empty.
    EXPECT_EQ(aliveCount(wc_->BombBleu) + aliveCount(wc_->EncreBleu) + aliveCount(wc_->PortalBleu), 0);
    EXPECT_TRUE(wc_->object("Arc1")->activeSelf());
    EXPECT_TRUE(wc_->object("Sword2")->activeSelf());
}

TEST_F(WeaponChooseTest, FixedIdOutsideTheTableLeavesThatFighterBareHanded) {
    // Takes one id past each end. 0 is not among them because it means a random draw.
    for (int outside : {31, -1}) {
        SCOPED_TRACE(outside);
        eng_.scene().clearAll();
        {
            engine::Scene& s = eng_.scene();
            engine::Scene::BuildScope scope(s);
            gm_ = &s.createObject("GameManager").addComponent<Skirmish::GameManager>();
            buildFighter(s, false, {-5, 0});
            buildFighter(s, true, {5, 0});
            wc_ = &buildDuelWeapons(s);
        }
        run(outside, 7);
        EXPECT_EQ(wc_->Choose1, weaponChoose::kNoDraw);
        // The red side must still get weapon 7 in full: a bad id on one side does not disturb the
        // other.
        EXPECT_EQ(alive(), objectsOf(7, true));
        for (const weaponChoose::Spare& sp : weaponChoose::spares()) EXPECT_EQ(aliveCount(wc_->*sp.blue), 0);
        EXPECT_GT(aliveCount(wc_->FlecheRouge), 0);
    }
}

TEST_F(WeaponChooseTest, SameRandomGivesBothTheDrawnWeapon) {
    // The seed makes the run repeatable, but no check depends on which weapon it draws.
    engine::Random::setSeed(11);
    run(0, 0, true);
    ASSERT_GE(wc_->Choose1, 0);
    ASSERT_LE(wc_->Choose1, 29);
    EXPECT_EQ(wc_->Choose2, wc_->Choose1);
    // The draw is an index from 0, the table counts from 1: a draw of 0 means weapon 1.
    const int id = wc_->Choose1 + 1;
    EXPECT_EQ(alive(), both(id, id));
}

// Sharing one draw needs both ids at 0. Here blue keeps weapon 3 and red draws alone.
TEST_F(WeaponChooseTest, OneFixedSideIgnoresSameRandom) {
    engine::Random::setSeed(5);
    run(3, 0, true);
    EXPECT_EQ(wc_->Choose1, weaponChoose::kNoDraw);
    ASSERT_GE(wc_->Choose2, 0);
    ASSERT_LE(wc_->Choose2, 29);
    EXPECT_EQ(alive(), both(3, wc_->Choose2 + 1));
}

// Independent draws over many rounds: every index 0..29 is reachable and the sides differ mostly.
TEST(WeaponChooseDraws, IndependentDrawsCoverTheTable) {
    std::set<int> seen;
    int equal = 0;
    for (int round = 0; round < 300; ++round) {
        engine::Engine eng;
        // Each round has its own fixed seed, so the rounds differ from each other but every run of
        // the test gives the same draws.
        engine::Random::setSeed(static_cast<std::uint64_t>(round + 1));
        engine::Scene& s = eng.scene();
        weaponChoose* wc = nullptr;
        {
            engine::Scene::BuildScope scope(s);
            auto& gm = s.createObject("GameManager").addComponent<Skirmish::GameManager>();
            gm.weaponB = gm.weaponR = 0;
            // No fighters or weapons are built: the draw alone is tested, and the chooser has to
            // cope with having nothing to switch.
            wc = &s.createObject("weaponChoose").addComponent<weaponChoose>();
        }
        eng.headlessFrame();
        seen.insert(wc->Choose1);
        seen.insert(wc->Choose2);
        equal += wc->Choose1 == wc->Choose2 ? 1 : 0;
        s.clearAll();
    }
    // Thirty different values with 0 as the lowest and 29 as the highest can only be every index
    // once.
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 29);
    // 300 rounds at 1 in 30 give about 10 matches, so 40 leaves a wide margin, while sides that
    // shared a draw would reach 300.
    EXPECT_LT(equal, 40);  // about 1 in 30
}

TEST_F(WeaponChooseTest, ChosenAccessoryOfEachSideComesOn) {
    // The two sides choose different numbers, so a mix-up between blue and red would show.
    gm_->AccesorieB = 2;
    gm_->AccesorieR = 0;
    run(1, 1);
    auto shown = [&](const char* name) { return eng_.scene().findAll(name, true).front()->activeSelf(); };
    EXPECT_TRUE(shown("Hat 2"));
    EXPECT_FALSE(shown("Hat 0"));
    EXPECT_TRUE(shown("Hat d 0"));
    EXPECT_FALSE(shown("Hat d 2"));
}

TEST_F(WeaponChooseTest, KeptWeaponsStrikeTheOtherFighter) {
    run(1, 2);
    auto* sword = wc_->object("Sword1")->getComponent<CollisionWeapon>();
    auto* head = wc_->object("Marteau22")->getComponent<CollisionWeapon>();
    ASSERT_TRUE(sword && head);
    // Each weapon has to point at the opponent's body: blue's sword at "Corps d", red's hammer at
    // "Corps". Swapped references would let fighters hit themselves.
    EXPECT_EQ(sword->CorpsDeAutreStick->gameObject().name(), "Corps d");
    EXPECT_EQ(head->CorpsDeAutreStick->gameObject().name(), "Corps");
    EXPECT_EQ(sword->PlayerBout->name(), "bout");
}

}  // namespace
}  // namespace game
