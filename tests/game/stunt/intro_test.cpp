#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "game/economy/panel_animator.h"
#include "game/stunt/intro/check_intro.h"
#include "game/stunt/intro/intro.h"
#include "game/stunt/intro/slow_motion_intro.h"
#include "game/stunt/vehicles_movement.h"
#include "stunt_ui_fixture.h"

namespace stunt_test {
namespace {

using game::SlowMotionIntro;

// The intro scene as the menu's level panel opens it.
class IntroTest : public StuntUiTest {
protected:
    void SetUp() override { load("Intro"); }
    SlowMotionIntro& slow() { return *SlowMotionIntro::Instance; }
    game::CheckIntro& zone() { return *eng.scene().findObjectOfType<game::CheckIntro>(); }
    // Frames until the car reaches the trigger; true when it did.
    bool untilTrigger() {
        for (int i = 0; i < 1500 && !slow().locked; ++i) frames(1);
        return slow().locked;
    }
    engine::Vec3 camera() { return eng.scene().find("Main Camera")->transform().position(); }
};

// The car is seated at once and driven off 0.8 real seconds later, at double speed, into the
// trigger: the game nearly stops, the panel comes in and the camera shakes; after `duration`
// real seconds the speed settles at 0.002. The step always follows the speed.
TEST_F(IntroTest, LaunchTriggerAndSlowMotion) {
    game::VehiclesMovement& car = *eng.scene().findObjectOfType<game::VehiclesMovement>();
    EXPECT_TRUE(car.intro);
    ASSERT_TRUE(car.playerMovenent) << "seated at once";
    EXPECT_FALSE(car.wheelJonit2D.empty());
    EXPECT_FALSE(car.wheelJonit2D[0]->useMotor()) << "not yet driven";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.04f, 1e-6);
    seconds(0.85f);
    EXPECT_TRUE(car.wheelJonit2D[0]->useMotor()) << "driven off after 0.8 s";

    ASSERT_TRUE(untilTrigger());
    EXPECT_TRUE(zone().play);
    EXPECT_GT(zone().pars->particleCount(), 0) << "the burst";
    frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SlowMotionIntro::kLockedSpeed);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * SlowMotionIntro::kLockedSpeed, 1e-9);
    EXPECT_TRUE(slow().anim->gameObject().activeInHierarchy()) << "the panel comes in";
    EXPECT_TRUE(slow().shaking);
    const engine::Vec3 c = camera();
    EXPECT_LE(std::abs(c.x), slow().magnitude + 1e-4f);
    EXPECT_LE(std::abs(c.y), slow().magnitude + 1e-4f);
    EXPECT_EQ(c.z, -10);

    seconds(slow().duration - 0.1f);
    EXPECT_FALSE(slow().slow);
    seconds(0.15f);
    EXPECT_TRUE(slow().slow);
    frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SlowMotionIntro::kSlowSpeed);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * SlowMotionIntro::kSlowSpeed, 1e-9);
    EXPECT_TRUE(slow().shaking) << "at this speed the shake outlasts the delay";
    EXPECT_LT(slow().shakeElapsed, 0.1f) << "a sliver of its two seconds";
}

// Later entries into the trigger change nothing: the burst and the slow-down start once.
TEST_F(IntroTest, TheTriggerFiresOnce) {
    ASSERT_TRUE(untilTrigger());
    frames(5);
    const float elapsed = slow().shakeElapsed;
    const int particles = zone().pars->particleCount();
    slow().startSlow();
    zone().pars->clear();
    // Everything of the car passes through the zone; none starts anything again.
    frames(30);
    EXPECT_EQ(zone().pars->particleCount(), 0) << "not started again";
    EXPECT_GT(particles, 0);
    EXPECT_GE(slow().shakeElapsed, elapsed) << "the shake was not restarted";
}

// A pausing menu keeps its time scale while the intro runs on under it; the step still follows
// the speed, and unpausing returns to the speed of the intro's state at the next frame.
TEST_F(IntroTest, APausingMenuKeepsItsTimeScale) {
    struct Case {
        const char* state;
        float speed;
    };
    for (const Case c : {Case{"idle", 2}, Case{"locked", SlowMotionIntro::kLockedSpeed}, Case{"slow", SlowMotionIntro::kSlowSpeed}}) {
        SCOPED_TRACE(c.state);
        if (std::string(c.state) == "locked") {
            ASSERT_TRUE(untilTrigger());
        }
        if (std::string(c.state) == "slow") seconds(slow().duration + 0.1f);
        game::BadLogic::pause = true;
        engine::Time::setTimeScale(0.25f);
        frames(3);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f) << "the menu's";
        EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * 0.25f, 1e-9);
        game::BadLogic::pause = false;
        frames(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.speed);
    }
}

// The shake: full strength for three quarters of its length, then down to nothing.
TEST(ShakeDampingTest, FullForThreeQuartersThenFades) {
    struct Case {
        float elapsed, damping;
    };
    for (const Case c : {Case{0, 1}, Case{0.5f, 1}, Case{1.5f, 1}, Case{1.75f, 0.5f}, Case{1.9f, 0.2f}, Case{2, 0}, Case{2.5f, 0}})
        EXPECT_NEAR(SlowMotionIntro::shakeDamping(c.elapsed, 2), c.damping, 1e-5) << c.elapsed;
}

}  // namespace
}  // namespace stunt_test
