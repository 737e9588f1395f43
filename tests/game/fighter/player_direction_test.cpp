#include "game/fighter/player_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/joystick_left.h"

namespace game {
namespace {

using engine::Vec2;

// A hand on a kinematic body steered by the left stick, a free-falling torso, a charge bar and a
// shield bubble: everything PlayerDirection touches, without the rest of the ragdoll. The computer
// hooks are global and whatever ran before may have installed the full opponent: these tests see
// PlayerDirection's own targeting, with no hooks, and put back what they found.
class PlayerDirectionTest : public ::testing::Test {
protected:
    PlayerDirectionTest()
        : savedSetup_(std::exchange(PlayerDirection::aiSetup, nullptr)),
          savedDecision_(std::exchange(PlayerDirection::aiDecision, nullptr)),
          savedTarget_(std::exchange(PlayerDirection::aiTarget, nullptr)) {
        engine::Engine::resetTime();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Physics2D::resetSettings();
        engine::Scene& s = eng_.scene();
        engine::Scene::BuildScope scope(s);
        stick_ = &s.createObject("Left Joystick").addComponent<LeftJoystick>();

        auto& torso = s.createObject("Torso");
        torso.transform().setPosition(engine::Vec3{0, 5, 0});
        torso_ = &torso.addComponent<engine::Rigidbody2D>();
        torso_->setMass(4);

        auto& hand = s.createObject("bout");
        hand.transform().setPosition(engine::Vec3{1, 5, 0});
        hand_ = &hand.addComponent<engine::Rigidbody2D>();
        hand_->setBodyType(engine::RigidbodyType2D::Kinematic);
        pd_ = &hand.addComponent<PlayerDirection>();
        pd_->rb = hand_;
        pd_->speed = 10;
        pd_->leftJoystick = stick_;
        pd_->RelativeCorpsPoint = torso_;

        auto& bar = s.createObject("AbilityBarre");
        bar_ = &bar.addComponent<engine::SpriteRenderer>();
        pd_->AbilityBarre = bar_;

        auto& shield = s.createObject("Shield");
        shield.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        life_ = &shield.addComponent<DestroyInTime>();
        life_->timeToDesactive = 140;
        growth_ = &shield.addComponent<BouclierAbility>();
        growth_->sizeMax = 6;
        growth_->growFactor = 0.5f;
        shield.setActive(false);
        shield_ = &shield;
        pd_->Shield = shield;
    }
    ~PlayerDirectionTest() override {
        eng_.scene().clearAll();
        PlayerDirection::aiSetup = savedSetup_;
        PlayerDirection::aiDecision = savedDecision_;
        PlayerDirection::aiTarget = savedTarget_;
    }

    void hold(Vec2 v) { stick_->inputVector = {v * 0.25f, 0}; }
    // A foot resting on the ground keeps ColTime topped up, as Pied does on every touch.
    void stepOnGround() {
        pd_->ColTime = 100;
        eng_.fixedStep();
    }

    std::function<void(PlayerDirection&)> savedSetup_;
    std::function<void(PlayerDirection&)> savedDecision_;
    std::function<engine::GameObject*(PlayerDirection&)> savedTarget_;
    engine::Engine eng_;
    engine::PhysicsWorld world_{eng_};
    LeftJoystick* stick_ = nullptr;
    engine::Rigidbody2D* torso_ = nullptr;
    engine::Rigidbody2D* hand_ = nullptr;
    PlayerDirection* pd_ = nullptr;
    engine::SpriteRenderer* bar_ = nullptr;
    engine::GameObject* shield_ = nullptr;
    DestroyInTime* life_ = nullptr;
    BouclierAbility* growth_ = nullptr;
};

TEST_F(PlayerDirectionTest, StartSetsTheDefaultsAndWithoutControllerIsHuman) {
    pd_->ShieldIntensity = 3;
    pd_->PlayerOneOrTwo = true;
    eng_.fixedStep();
    EXPECT_EQ(pd_->ShieldIntensity, 41);  // 40 at start, +1 for the inactive bubble
    EXPECT_FLOAT_EQ(pd_->PauseCherche, 1);
    EXPECT_FLOAT_EQ(pd_->ability, 1);
    EXPECT_FALSE(pd_->AI);  // no "GameManager": never the computer unless AiMaster
}

TEST_F(PlayerDirectionTest, SteersTheHandAtSpeedAlongTheUnitStick) {
    hold({0.3f, -0.4f});  // only the direction counts
    eng_.fixedStep();
    EXPECT_NEAR(pd_->direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(pd_->direction.y, -0.8f, 1e-5f);
    EXPECT_NEAR(hand_->position().x, 1 + 0.6f * 10 * 0.02f, 1e-4f);
    EXPECT_NEAR(hand_->position().y, 5 - 0.8f * 10 * 0.02f, 1e-4f);
    hold({0, 0});
    eng_.fixedStep();
    EXPECT_EQ(pd_->direction, Vec2{});
}

// The steering still reads up for the hundred steps after the feet leave (the charge uses it),
// but the hand itself climbs only for a few steps off the ground and then drops with the falling
// torso: nothing holds the fighter up in the air.
TEST_F(PlayerDirectionTest, UpwardSteeringEndsOneHundredStepsAfterLeavingTheGround) {
    hold({0, 1});
    pd_->ColTime = 100;  // the foot has just left the ground
    pd_->airSteps = 0;
    int upward = 0, lastUp = 0;
    for (int step = 1; step <= 130; ++step) {
        float y0 = hand_->position().y;
        eng_.fixedStep();
        if (pd_->direction.y > 0) {
            ++upward;
            lastUp = step;
        }
        if (step > 1 && step <= PlayerDirection::kAirGraceSteps + 1) {
            EXPECT_GT(hand_->position().y, y0) << step;
        }
        if (step > PlayerDirection::kAirGraceSteps + 2) {
            EXPECT_LE(hand_->position().y, y0) << step;
        }
    }
    EXPECT_EQ(upward, 100);
    EXPECT_EQ(lastUp, 101);
    EXPECT_EQ(pd_->DirectionHaut, 0);
    // Airborne that long, the bar neither fills nor shows.
    EXPECT_EQ(pd_->AbilityControl, 0);
    EXPECT_EQ(bar_->color, engine::Color::clear());
}

TEST_F(PlayerDirectionTest, ArmStunOfTenFreezesTheHandForSixSteps) {
    hold({1, 0});
    eng_.fixedStep();  // start
    pd_->stunBras = 10;
    const float expected[] = {7.142857f, 5.102041f, 3.644315f, 2.603082f, 1.859344f, 1.328103f, 0.948645f};
    for (int step = 0; step < 7; ++step) {
        const float x0 = hand_->position().x;
        eng_.fixedStep();
        EXPECT_NEAR(pd_->stunBras, expected[step], 1e-4f);
        if (step < 6) EXPECT_FLOAT_EQ(hand_->position().x, x0) << "step " << step + 1;
        else EXPECT_NEAR(hand_->position().x - x0, 10 * 0.02f, 1e-4f);
    }
}

TEST_F(PlayerDirectionTest, AStunnedArmKeepsTheDroppedAbilityUntilItMoves) {
    hold({1, 0});
    eng_.fixedStep();
    pd_->stunBras = 10;
    pd_->ability = 0;  // dropped by the computer's tick
    for (int step = 0; step < 6; ++step) {
        eng_.fixedStep();
        EXPECT_FLOAT_EQ(pd_->ability, 0);
        EXPECT_EQ(pd_->direction, Vec2{});
    }
    const float x0 = hand_->position().x;
    eng_.fixedStep();  // the move of the seventh step still carries the dropped ability
    EXPECT_FLOAT_EQ(hand_->position().x, x0);
    EXPECT_FLOAT_EQ(pd_->ability, 1);
    eng_.fixedStep();
    EXPECT_NEAR(hand_->position().x - x0, 10 * 0.02f, 1e-4f);
}

TEST_F(PlayerDirectionTest, JumpChargesOverFortyFiveGroundStepsAndKicksTheTorso) {
    hold({0, 1});
    stepOnGround();  // DirectionHaut is still 0 on the very first step
    EXPECT_EQ(pd_->AbilityControl, 0);
    for (int held = 1; held <= 44; ++held) {
        stepOnGround();
        EXPECT_EQ(pd_->AbilityControl, held);
        const float lol = static_cast<float>(held) / 41;
        EXPECT_NEAR(pd_->lol, lol, 1e-6f);
        EXPECT_NEAR(bar_->transform().localScale().x, lol * 3, 1e-5f);
        EXPECT_FLOAT_EQ(bar_->transform().localScale().y, 0.27f);
        EXPECT_NEAR(bar_->color.a, lol, 1e-6f);
    }
    const float vy = torso_->velocity().y;
    stepOnGround();  // the 45th held step fires
    EXPECT_EQ(pd_->AbilityControl, 0);
    EXPECT_EQ(bar_->transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(torso_->velocity().y - vy, 175.0f / 4 - 9.81f * 0.02f, 0.05f);
}

TEST_F(PlayerDirectionTest, ChargeIsLostWhenTheStickLeavesTheZone) {
    hold({0, 1});
    for (int i = 0; i < 20; ++i) stepOnGround();
    EXPECT_GT(pd_->AbilityControl, 10);
    hold({0.8f, 0.6f});  // 0.6 up is not enough
    stepOnGround();
    EXPECT_EQ(pd_->AbilityControl, 0);
    EXPECT_EQ(bar_->color, engine::Color::clear());
}

TEST_F(PlayerDirectionTest, ShieldFromFullRechargeLivesOneHundredStepsAndHoldsTheTorso) {
    for (int i = 0; i < 60; ++i) eng_.fixedStep();  // 40 -> 100: fully recharged
    EXPECT_EQ(pd_->ShieldIntensity, 100);
    EXPECT_EQ(life_->timeToDesactive, 140);
    hold({0, -1});
    for (int i = 0; i < 44; ++i) stepOnGround();
    EXPECT_FALSE(shield_->activeSelf());
    EXPECT_NEAR(pd_->lol, 44.0f / 61, 1e-6f);
    stepOnGround();
    ASSERT_TRUE(shield_->activeSelf());
    EXPECT_EQ(life_->timeToDesactive, 100);
    EXPECT_NEAR(growth_->sizeMax, 6 / 1.4f, 1e-5f);
    EXPECT_EQ(pd_->ShieldIntensity, 0);
    EXPECT_EQ(pd_->timeShield, 9);
    EXPECT_NEAR(shield_->transform().position().x, torso_->position().x, 1e-5f);

    // The cast step and eight of the nine after it start with the torso still (the step that
    // leaves timeShield at 1 does not): gravity alone moves it then.
    const float oneStepOfGravity = -9.81f * 0.02f;
    EXPECT_NEAR(torso_->velocity().y, oneStepOfGravity, 1e-4f);
    hold({0, 0});
    int held = 0;
    for (int i = 0; i < 9; ++i) {
        eng_.fixedStep();
        if (std::abs(torso_->velocity().y - oneStepOfGravity) < 1e-4f) ++held;
    }
    EXPECT_EQ(held, 8);
    eng_.fixedStep();
    EXPECT_NEAR(torso_->velocity().y, 2 * oneStepOfGravity, 1e-4f);  // free again
    // Lifetime: one hundred steps of DestroyInTime from the cast.
    int steps = 10;
    while (shield_->activeSelf() && steps < 300) {
        eng_.fixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, 100);
}

TEST_F(PlayerDirectionTest, SecondCastWithinAHundredStepsIsShorterAndSmaller) {
    for (int i = 0; i < 60; ++i) eng_.fixedStep();
    hold({0, -1});
    for (int i = 0; i < 45; ++i) stepOnGround();
    ASSERT_TRUE(shield_->activeSelf());
    EXPECT_EQ(life_->timeToDesactive, 100);
    for (int i = 0; i < 44; ++i) stepOnGround();
    EXPECT_EQ(pd_->ShieldIntensity, 0);  // no recharge while the bubble is up
    stepOnGround();                      // the next charge, 45 steps after the first
    EXPECT_EQ(life_->timeToDesactive, 71);
    EXPECT_NEAR(growth_->sizeMax, 6 / 1.4f / 1.4f, 1e-4f);
    hold({0, 0});
    int steps = 0;
    while (shield_->activeSelf() && steps < 300) {
        eng_.fixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, 71 - 1);  // the recast step was the first of its 71
}

TEST_F(PlayerDirectionTest, ComputerWithPowerWeaponThreeAimsAgainOnTheFourthStep) {
    auto& target = eng_.scene().createObject("Corps");
    target.transform().setPosition(engine::Vec3{11, 5, 0});  // straight to the right of the hand
    pd_->AiMaster = true;
    pd_->Devy = -0.5f;
    eng_.fixedStep();
    ASSERT_TRUE(pd_->AI);
    EXPECT_NEAR(pd_->direction.x, 2 / std::sqrt(5.0f), 1e-4f);  // (1, -0.5) normalised
    pd_->PowerWeapon = 3;
    for (int i = 0; i < 3; ++i) {
        eng_.fixedStep();
        EXPECT_EQ(pd_->PowerWeapon, 2 - i);
        EXPECT_NEAR(pd_->direction.x, 0, 1e-5f);  // only the deviation steers
        EXPECT_NEAR(pd_->direction.y, -1, 1e-5f);
    }
    eng_.fixedStep();
    EXPECT_GT(pd_->direction.x, 0.85f);
}

TEST_F(PlayerDirectionTest, ComputerChargeKeepsTheLastSteering) {
    auto& target = eng_.scene().createObject("Corps");
    target.transform().setPosition(engine::Vec3{11, 5, 0});
    pd_->AiMaster = true;
    eng_.fixedStep();
    EXPECT_NEAR(pd_->direction.x, 1, 1e-5f);
    pd_->Charge = 5;
    target.transform().setPosition(engine::Vec3{hand_->position().x + 5 * 10 * 0.02f, 20, 0});  // straight above
    for (int i = 0; i < 5; ++i) {
        eng_.fixedStep();
        EXPECT_NEAR(pd_->direction.x, 1, 1e-5f) << i;
    }
    eng_.fixedStep();
    EXPECT_NEAR(pd_->direction.x, 0, 1e-4f);
    EXPECT_EQ(pd_->direction.y, 0);  // upward steering needs a recent ground contact
}

}  // namespace
}  // namespace game
