/*
 * Checks how waits inside engine coroutines, and the invoke timers beside them, line up with frame
 * and step counts. A test starts a sequence on a component, runs headless frames by hand and reads
 * the result through a reference to one of its locals. A headless frame moves game time by one
 * fixed step and real time by 1/60 s, and the exact frame numbers below rest on that. The time
 * settings are static, so the fixture sets them before a test and restores them after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

class Host : public engine::Component {
    ENGINE_COMPONENT("Host")
};

struct CoroutineTest : ::testing::Test {
    void SetUp() override {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Engine::resetTime();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(0.02f);
    }
    // Must stay declared before host, whose initializer creates an object in this engine's scene.
    engine::Engine eng;
    Host& host = eng.scene().createObject("host").addComponent<Host>();
};

// The reference is kept across the wait, so the caller's variable has to be alive whenever the
// sequence resumes.
engine::Coroutine gameWait(float s, long& frameDone) {
    co_await engine::WaitForSeconds{s};
    frameDone = static_cast<long>(engine::Time::frameCount());
}

engine::Coroutine realWait(float s, long& frameDone) {
    co_await engine::WaitForSecondsRealtime{s};
    frameDone = static_cast<long>(engine::Time::frameCount());
}

TEST_F(CoroutineTest, GameTimeWaitFollowsTheStepLengthAndStopsAtTimeScaleZero) {
    long done = -1;
    host.startCoroutine(gameWait(0.1f, done));
    // 0.1 s at 0.02 s per step takes five steps, so four frames leave the wait one step short. The
    // 100 frozen frames still count as frames, which puts the resume at frame 4 + 100 + 1 = 105.
    for (int i = 0; i < 4; ++i) eng.headlessFrame();
    EXPECT_EQ(done, -1);
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 100; ++i) eng.headlessFrame();
    EXPECT_EQ(done, -1) << "game time is frozen";
    engine::Time::setTimeScale(1);
    eng.headlessFrame();
    EXPECT_EQ(done, 105);

    // A shorter step at run time stretches the wait in frames: 0.1 s at 0.01 s per step = 10 frames.
    done = -1;
    engine::Time::setFixedDeltaTime(0.01f);
    const long startFrame = static_cast<long>(engine::Time::frameCount());
    host.startCoroutine(gameWait(0.1f, done));
    for (int i = 0; i < 12 && done < 0; ++i) eng.headlessFrame();
    EXPECT_NEAR(done - startFrame, 10, 1);
}

TEST_F(CoroutineTest, RealTimeWaitRunsWhileTimeScaleIsZero) {
    long done = -1;
    engine::Time::setTimeScale(0);
    host.startCoroutine(realWait(0.5f, done));
    for (int i = 0; i < 29; ++i) eng.headlessFrame();
    EXPECT_EQ(done, -1);
    eng.headlessFrame();
    EXPECT_EQ(done, 30) << "30 paused frames of 1/60 s";
}

engine::Coroutine frames(std::vector<long>& seen) {
    seen.push_back(static_cast<long>(engine::Time::frameCount()));
    co_await engine::WaitForFrame{};
    seen.push_back(static_cast<long>(engine::Time::frameCount()));
    co_await engine::WaitForFixedUpdate{};
    seen.push_back(static_cast<long>(engine::Time::fixedStepCount()));
    // The step wait ends during frame 2, so this condition stays false for some frames and is met
    // when the count reaches 5.
    co_await engine::WaitUntil{[] { return engine::Time::frameCount() >= 5; }};
    seen.push_back(static_cast<long>(engine::Time::frameCount()));
}

engine::Coroutine outer(std::vector<long>& seen) {
    co_await frames(seen);
    seen.push_back(-1);
}

TEST_F(CoroutineTest, FrameStepConditionAndNestedWaits) {
    std::vector<long> seen;
    host.startCoroutine(outer(seen));
    EXPECT_EQ(seen, std::vector<long>{0}) << "runs at once up to its first wait";
    for (int i = 0; i < 6; ++i) eng.headlessFrame();
    EXPECT_EQ(seen, (std::vector<long>{0, 1, 2, 5, -1}));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopSequences) {
    long done = -1;
    host.startCoroutine(gameWait(0.04f, done));
    // Both switches happen before a frame runs. The wait needs two steps and ten frames follow, so
    // a sequence that survived or restarted on reactivation would have written to done.
    host.gameObject().setActive(false);
    host.gameObject().setActive(true);
    for (int i = 0; i < 10; ++i) eng.headlessFrame();
    EXPECT_EQ(done, -1);
    host.startCoroutine(gameWait(0.04f, done));
    eng.scene().destroy(host.gameObject());
    for (int i = 0; i < 10; ++i) eng.headlessFrame();
    EXPECT_EQ(done, -1);
}

TEST_F(CoroutineTest, InvokeAndInvokeRepeatingInGameTime) {
    int once = 0, repeated = 0;
    host.invoke([&] { ++once; }, 0.1f);
    host.invokeRepeating([&] { ++repeated; }, 0.0f, 0.2f);
    for (int i = 0; i < 50; ++i) eng.headlessFrame();  // one second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 6);  // at 0, 0.2, ..., 1.0
    host.cancelInvoke();
    for (int i = 0; i < 50; ++i) eng.headlessFrame();
    EXPECT_EQ(repeated, 6);
}

}  // namespace
