// The stick figure on a plain floor with scripted sticks: it stands, walks, jumps and shields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fighter_arena.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/equilibre.h"

namespace game::testing {
namespace {

using engine::StickSide;
using engine::Vec2;

struct Names {
    const char *head, *chest, *hips, *foot, *foot2, *thigh, *hand;
};
constexpr Names kFirst{"Tete", "Corps", "Corps 2", "Pied", "Pied 2", "Cuisse", "bout"};
constexpr Names kSecond{"Tete (3)", "Corps d", "Corps 2 d", "Pied d", "Pied 2 d", "Cuisse d", "bout2"};

class FighterBodyTest : public ::testing::Test {
protected:
    // Head above torso above hips above both feet, torso nearly upright.
    ::testing::AssertionResult upright(const Names& n) {
        const float head = a.pos(n.head).y, chest = a.pos(n.chest).y, hips = a.pos(n.hips).y;
        const float feet = std::max(a.pos(n.foot).y, a.pos(n.foot2).y);
        const float tilt = engine::math::normalizeAngle(a.part(n.chest).transform().rotation());
        if (head > chest && chest > hips && hips > feet && std::fabs(tilt) < 35) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "head " << head << " chest " << chest << " hips " << hips << " feet "
                                             << feet << " tilt " << tilt;
    }
    float lowestFoot(const Names& n) { return std::min(a.pos(n.foot).y, a.pos(n.foot2).y); }

    FighterArena a;
};

TEST_F(FighterBodyTest, IdleFightersStayUprightForTwentySeconds) {
    a.fighter(false, {-5, 0});
    a.fighter(true, {5, 0});
    const Vec2 start1 = a.pos("Corps"), start2 = a.pos("Corps d");
    float lowHead = 99;
    for (int step = 0; step < 1000; ++step) {
        a.steps(1);
        ASSERT_TRUE(upright(kFirst)) << "step " << step;
        ASSERT_TRUE(upright(kSecond)) << "step " << step;
        lowHead = std::min({lowHead, a.pos("Tete").y, a.pos("Tete (3)").y});
    }
    EXPECT_GT(lowHead, 3.0f);  // standing, not crouching
    EXPECT_LT(lowestFoot(kFirst), 0.6f);  // on the floor, not hanging from the hand
    EXPECT_LT(lowestFoot(kSecond), 0.6f);
    EXPECT_NEAR(a.pos("Corps").x, start1.x, 1.5f);  // and staying put
    EXPECT_NEAR(a.pos("Corps d").x, start2.x, 1.5f);
    EXPECT_GT(a.steering(false).ColTime, 0);  // still counts as on the ground
}

TEST(FighterWalkTest, HoldingTheStickSidewaysWalksThatWayWithTheLegsAlternating) {
    // The first fighter walks right on the left stick, the second left on the right stick.
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "second fighter" : "first fighter");
        FighterArena a;
        const Names& n = second ? kSecond : kFirst;
        const float sense = second ? -1.0f : 1.0f;
        a.fighter(second, {-16 * sense, 0});
        a.steps(100);
        a.stick(second ? StickSide::Right : StickSide::Left, {sense, 0});
        a.steps(25);  // under way
        auto* leg = a.part(n.thigh).getComponent<Jambe>();
        const float x0 = a.pos(n.chest).x;
        int swaps = 0, last = leg->state;
        float prev = x0;
        for (int window = 0; window < 6; ++window) {
            for (int i = 0; i < 25; ++i) {
                a.steps(1);
                // Running: a foot may kick up behind, but the head stays on top and one foot below.
                const float head = a.pos(n.head).y, hips = a.pos(n.hips).y;
                const float highFoot = std::max(a.pos(n.foot).y, a.pos(n.foot2).y);
                const float lowFoot = std::min(a.pos(n.foot).y, a.pos(n.foot2).y);
                ASSERT_TRUE(head > hips && head > highFoot + 1 && hips > lowFoot) << window << ":" << i;
                if (leg->state != last) ++swaps, last = leg->state;
            }
            // Steady progress in every half second.
            EXPECT_GT((a.pos(n.chest).x - prev) * sense, 1.5f) << window;
            prev = a.pos(n.chest).x;
        }
        const float pace = (a.pos(n.chest).x - x0) * sense / 3.0f;
        EXPECT_GT(pace, 4.0f);
        EXPECT_GE(swaps, 4);  // two full strides at least
        // The feet keep touching down while walking.
        EXPECT_GT(a.steering(second).ColTime, 0);
    }
}

TEST_F(FighterBodyTest, HoldingUpOnTheGroundFiresTheJumpOnTheFortyFifthStep) {
    a.fighter(false, {-5, 0});
    a.steps(150);
    PlayerDirection& pd = a.steering(false);
    engine::Rigidbody2D& chest = *a.part("Corps").getComponent<engine::Rigidbody2D>();
    const float standing = a.pos("Corps").y;
    a.stick(StickSide::Left, {0, 1});
    int fired = 0;
    float kick = 0;
    for (int step = 1; step <= 60 && fired == 0; ++step) {
        const float vy = chest.velocity().y;
        const int before = pd.AbilityControl;
        a.steps(1);
        if (before == 44 && pd.AbilityControl == 0) fired = step, kick = chest.velocity().y - vy;
        else ASSERT_EQ(pd.AbilityControl, step) << "the charge counts every held step on the ground";
    }
    EXPECT_EQ(fired, 45);
    EXPECT_GT(kick, 3.0f);
    a.release(StickSide::Left);
    float apex = 0, footApex = 0;
    for (int i = 0; i < 150; ++i) {
        a.steps(1);
        apex = std::max(apex, a.pos("Corps").y);
        footApex = std::max(footApex, lowestFoot(kFirst));
    }
    EXPECT_GT(apex - standing, 2.0f);
    EXPECT_GT(footApex, 1.5f);  // both feet well off the ground
    // ...and it lands on its feet again.
    a.steps(300);
    EXPECT_TRUE(upright(kFirst));
    EXPECT_LT(lowestFoot(kFirst), 0.6f);
}

TEST_F(FighterBodyTest, HoldingDownCastsTheShieldAtTheTorso) {
    a.fighter(true, {3, 0});
    a.steps(100);  // the bubble has recharged: 40 + 60 steps
    PlayerDirection& pd = a.steering(true);
    engine::GameObject& bubble = *pd.Shield;
    auto& life = *bubble.getComponent<DestroyInTime>();
    auto& grow = *bubble.getComponent<BouclierAbility>();
    EXPECT_GE(pd.ShieldIntensity, 100);
    EXPECT_EQ(life.timeToDesactive, 140);
    a.stick(StickSide::Right, {0, -1});
    a.steps(44);
    EXPECT_FALSE(bubble.activeSelf());
    a.steps(1);
    ASSERT_TRUE(bubble.activeSelf());
    EXPECT_EQ(life.timeToDesactive, 100);
    EXPECT_NEAR(grow.sizeMax, 6 / 1.4f, 1e-5f);
    EXPECT_LT(Vec2::distance(bubble.transform().position().xy(), a.pos("Corps d")), 0.3f);
    // The torso is held while the bubble opens.
    const Vec2 held = a.pos("Corps d");
    a.release(StickSide::Right);
    a.steps(8);
    EXPECT_LT(Vec2::distance(a.pos("Corps d"), held), 0.4f);
    // It grows to its size around the fighter and goes away 100 steps after the cast.
    a.steps(40);
    EXPECT_NEAR(grow.size, 6 / 1.4f, grow.growFactor);
    EXPECT_TRUE(grow.reachMaxSize);
    EXPECT_TRUE(bubble.activeSelf());
    a.steps(50);
    EXPECT_TRUE(bubble.activeSelf());
    a.steps(2);
    EXPECT_FALSE(bubble.activeSelf());
    // Casting again before a full recharge: a shorter life.
    a.stick(StickSide::Right, {0, -1});
    a.steps(45);
    ASSERT_TRUE(bubble.activeSelf());
    EXPECT_EQ(life.timeToDesactive, 71);
    EXPECT_TRUE(upright(kSecond));
}

TEST_F(FighterBodyTest, APushedFighterStaggersAndStandsUpAgain) {
    a.fighter(false, {0, 0});
    a.steps(100);
    auto* chest = a.part("Corps").getComponent<engine::Rigidbody2D>();
    chest->addForce({120, 0}, engine::ForceMode2D::Impulse);
    a.steps(1);
    const float moved0 = a.pos("Corps").x;
    a.steps(150);
    EXPECT_GT(a.pos("Corps").x, moved0);  // it was shoved
    EXPECT_TRUE(upright(kFirst));
}

TEST_F(FighterBodyTest, AHitStunKnocksTheBalanceOutForAWhile) {
    a.fighter(false, {0, 0});
    a.steps(100);
    for (auto* eq : a.eng.scene().findObjectsOfType<Equilibre>()) eq->stun = 300;
    a.part("Corps").getComponent<engine::Rigidbody2D>()->addForce({80, 0}, engine::ForceMode2D::Impulse);
    float tilt = 0;
    for (int i = 0; i < 30; ++i) {
        a.steps(1);
        tilt = std::max(tilt, std::fabs(engine::math::normalizeAngle(a.part("Corps").transform().rotation())));
    }
    EXPECT_GT(tilt, 20.0f);  // limp while stunned
    a.steps(200);
    EXPECT_TRUE(upright(kFirst));
}

}  // namespace
}  // namespace game::testing
