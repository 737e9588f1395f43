/*
 * Tests tweens by stepping a headless engine and reading the animated transform, colour or
 * callback value between frames. The fixture registers a tween runner with the engine, so tweens
 * made through the static factory calls advance as frames run. Two clocks drive the arithmetic: a
 * frame adds 0.02 s of game time at time scale 1, and 1/60 s of real time even at scale 0. The
 * last test uses an engine without a runner to check the failure path.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

// A minimal colour target that stores what the tween writes, so a test can set the start colour
// and read the result straight from the field.
class Tinted : public engine::Component, public engine::ColorTarget {
    ENGINE_COMPONENT("Tinted")
public:
    engine::Color c = engine::Color::white();
    engine::Color animatedColor() const override { return c; }
    void setAnimatedColor(engine::Color v) override { c = v; }
};

struct TweenTest : ::testing::Test {
    // Time is static and outlives a test, so scale, step and clock are set again here. The frame
    // counts in the tests rest on the 0.02 s step.
    void SetUp() override {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
        eng.addSystem(runner);
    }
    void TearDown() override { engine::Time::setTimeScale(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }
    engine::Engine eng;
    engine::TweenRunner runner;
    // Must stay below eng: members are initialised in declaration order and this one uses the
    // engine's scene.
    engine::GameObject& obj = eng.scene().createObject("panel");
};

TEST_F(TweenTest, MovesLocalPositionOverItsDurationAndCompletesOnce) {
    int completed = 0;
    Tween t = Tween::moveLocal(obj, {10, 0, 0}, 0.2f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    frames(5);  // 0.1 s of game time
    EXPECT_NEAR(obj.transform().localPosition().x, 5, 1e-3);
    EXPECT_TRUE(t.isActive());
    frames(5);
    EXPECT_NEAR(obj.transform().localPosition().x, 10, 1e-4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
    // Three frames past the end show that the callback does not fire again and that the runner has
    // dropped the finished tween.
    frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheTimeScaleIsZeroAndGameTimeTweenWaits) {
    auto& other = eng.scene().createObject("frozen");
    Tween::scale(obj, {0, 0, 1}, 0.5f).setRealTime().setEase(Ease::Linear);
    Tween::scale(other, {0, 0, 1}, 0.5f).setEase(Ease::Linear);
    engine::Time::setTimeScale(0);
    frames(15);  // 15 / 60 s of real time, no game time
    EXPECT_NEAR(obj.transform().localScale().x, 0.5f, 1e-3);
    EXPECT_EQ(other.transform().localScale().x, 1) << "game time stands still";
    // 35 frames make 0.58 s of real time, past the 0.5 s duration.
    frames(20);
    EXPECT_NEAR(obj.transform().localScale().x, 0, 1e-5);
    EXPECT_EQ(other.transform().localScale().x, 1);
    engine::Time::setTimeScale(1);
    // 25 x 0.02 s is exactly 0.5 s.
    frames(25);
    EXPECT_NEAR(other.transform().localScale().x, 0, 1e-5);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    // -1 lies outside the tween's 0..1 range, so finding it later proves the callback has not run
    // during the delay.
    float v = -1;
    Tween::value(obj, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; }).setDelay(0.1f).setLoops(3, engine::LoopType::Yoyo).setEase(Ease::Linear);
    frames(4);
    EXPECT_EQ(v, -1) << "still in the delay";
    frames(4);  // 0.06 s past the delay
    EXPECT_NEAR(v, 0.6f, 1e-3);
    // 13 frames are 0.26 s, or 0.16 s past the delay. That is 0.06 s into the second cycle, so the
    // value is 1 - 0.6 = 0.4.
    frames(5);  // second cycle goes back
    EXPECT_NEAR(v, 0.4f, 1e-3);
    frames(20);
    EXPECT_NEAR(v, 1, 1e-5) << "an odd number of yoyo cycles ends at the target";
}

TEST_F(TweenTest, EasingsMeetTheirEndsAndOvershootWhereTheyShould) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack, Ease::OutElastic, Ease::OutBounce, Ease::InOutSine}) {
        EXPECT_NEAR(engine::easeValue(e, 0), 0, 1e-4) << static_cast<int>(e);
        EXPECT_NEAR(engine::easeValue(e, 1), 1, 1e-4) << static_cast<int>(e);
    }
    EXPECT_GT(engine::easeValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(engine::easeValue(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(engine::easeValue(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(engine::easeValue(Ease::OutBounce, 1 / 2.75f), 1, 1e-4) << "the first bounce touches the floor";
}

TEST_F(TweenTest, CancelStopsWithoutCompletingUnlessAsked) {
    int completed = 0;
    Tween a = Tween::moveLocal(obj, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    frames(10);
    // About 2 after 0.2 s of 1 s. The exact comparison below means nothing may write the position
    // after the cancel.
    const float x = obj.transform().localPosition().x;
    a.cancel();
    frames(10);
    EXPECT_EQ(obj.transform().localPosition().x, x);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.isActive());

    auto& b = eng.scene().createObject("b");
    // An endless loop never finishes by itself, so killAll with true has to apply the end value
    // and fire the callback.
    Tween::rotate(b, 90, 1.0f).setLoops(-1).onComplete([&] { ++completed; });
    frames(3);
    EXPECT_EQ(Tween::killAll(b, true), 1);
    EXPECT_NEAR(b.transform().localRotation(), 90, 1e-4) << "completed: at its end value";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyingTheOwnerKillsItsTweens) {
    auto& doomed = eng.scene().createObject("doomed");
    auto& tinted = doomed.addComponent<Tinted>();
    int completed = 0;
    Tween t = Tween::fade(tinted, 0, 0.5f).onComplete([&] { ++completed; });
    Tween::color(tinted, engine::Color::black(), 0.5f);
    frames(2);
    EXPECT_LT(tinted.c.a, 1);
    EXPECT_EQ(Tween::activeCount(doomed), 2);
    eng.scene().destroy(doomed);
    // 40 frames are 0.8 s, longer than both tweens, so a count of 0 means they were killed rather
    // than finished. The tinted reference must not be used after the destroy.
    frames(40);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenTest, ColourAndAlphaOfAColourTarget) {
    auto& tinted = obj.addComponent<Tinted>();
    tinted.c = {1, 0, 0, 1};
    Tween::color(tinted, {0, 0, 1, 1}, 0.2f).setEase(Ease::Linear);
    frames(5);
    EXPECT_NEAR(tinted.c.r, 0.5f, 1e-3);
    EXPECT_NEAR(tinted.c.b, 0.5f, 1e-3);
    frames(5);
    // The colour tween has used up its 10 frames by now, so blue is at 1 and only the fade still
    // writes to the target.
    Tween::fade(tinted, 0.25f, 0.2f).from(1.0f).setEase(Ease::Linear);
    frames(10);
    EXPECT_NEAR(tinted.c.a, 0.25f, 1e-4);
    EXPECT_NEAR(tinted.c.b, 1, 1e-4) << "a fade keeps the colour";
}

TEST_F(TweenTest, CompletionMayChainANewTween) {
    // The callback starts a tween while another is being completed, so the runner must cope with
    // its set of tweens growing at that moment.
    Tween::moveLocal(obj, {1, 0, 0}, 0.1f).onComplete([&] { Tween::moveLocal(obj, {1, 2, 0}, 0.1f).setEase(Ease::Linear); });
    frames(5);
    EXPECT_NEAR(obj.transform().localPosition().x, 1, 1e-4);
    // One frame more than the 0.1 s needs.
    frames(6);
    EXPECT_NEAR(obj.transform().localPosition().y, 2, 1e-4);
}

TEST(TweenWithoutRunner, LogsAndReturnsAnInactiveHandle) {
    engine::Engine eng;
    auto& o = eng.scene().createObject("o");
    Tween t = Tween::moveLocal(o, {1, 1, 0}, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(engine::Log::contains("Tween: no TweenRunner in the engine; tween ignored"));
}

}  // namespace
