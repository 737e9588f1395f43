/*
 * Runs an Animator on a sprite object, mostly through whole headless engine frames and in one test
 * through direct advance calls, and checks the current state, pending triggers, fired events and
 * the values that reach the transform and the sprite colour. The fixture builds the state graph
 * afresh for each of its tests, and the clip callbacks append to a shared list of event names, so
 * the order of events can be compared as well. The last test evaluates a bare AnimationTrack
 * without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is set through static calls, so it is reset and given a fixed step before anything
        // is built. Each scaled frame then advances by 0.02 s whatever the machine does.
        Engine::resetTime();
        Time::setFixedDeltaTime(0.02f);
        obj = &eng.scene().createObject("Panel");
        renderer = &obj->addComponent<SpriteRenderer>(Sprite::rectangle({1, 1}));
        anim = &obj->addComponent<Animator>();
        AnimationClip idle("idle", 0);
        // 0.19 s: ends inside the tenth 0.02 s frame, clear of rounding.
        AnimationClip show("show", 0.19f);
        show.scale(0, {0, 0}).scale(0.19f, {1, 1}).alpha(0, 0).alpha(0.19f, 1);
        show.event(0.19f, [this] { events.push_back("shown"); });
        AnimationClip shown("shown", 1.0f, true);
        shown.position(0, {0, 0}).position(0.5f, {0, 1}).position(1.0f, {0, 0});
        AnimationClip hide("hide", 0.1f);
        hide.scale(0, {1, 1}).scale(0.1f, {0, 0});
        hide.event(0.1f, [this] { events.push_back("hidden"); });
        anim->addState("idle", idle);
        // The third argument names the state that follows when the clip ends, so "show" runs into
        // "shown" without a trigger.
        anim->addState("show", show, "shown");
        anim->addState("shown", shown);
        anim->addState("hide", hide);
        anim->addTransition("show", "show");
        // With a source state given, the transition counts only while "shown" is current. The one
        // above names no source and is taken from "idle" too.
        anim->addTransition("hide", "hide", "shown");
    }
    Engine eng;
    GameObject* obj = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggersPlayClipsAndChainToTheNextState) {
    eng.headlessFrame();
    EXPECT_EQ(anim->currentState(), "idle");
    anim->setTrigger("hide");  // no transition from idle: stays set
    anim->setTrigger("show");
    eng.headlessFrame();
    EXPECT_EQ(anim->currentState(), "show");
    EXPECT_FALSE(anim->isTriggerSet("show"));
    EXPECT_TRUE(anim->isTriggerSet("hide"));
    // The frame that takes the trigger already advances the clip by 0.02 s, so the scale is about
    // 0.105.
    EXPECT_NEAR(obj->transform().localScale().x, 0.02f / 0.19f, 1e-4f);
    EXPECT_NEAR(renderer->color.a, 0.02f / 0.19f, 1e-4f);
    for (int i = 0; i < 9; ++i) eng.headlessFrame();
    // The end of "show": the event fired once and "shown" took over.
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_EQ(anim->currentState(), "shown");
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-4f);
    // The pending "hide" is taken now that a transition from "shown" exists.
    eng.headlessFrame();
    EXPECT_EQ(anim->currentState(), "hide");
    // "hide" has no next state, so the animator stays in it, finished, after its 0.1 s are over.
    for (int i = 0; i < 10; ++i) eng.headlessFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_TRUE(anim->isFinished());
    EXPECT_NEAR(obj->transform().localScale().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, UnscaledClipsRunWhileTimeIsStopped) {
    Time::setTimeScale(0);
    anim->unscaledTime = true;
    anim->setTrigger("show");
    // Six frames make 0.1 s, short of the 0.19 s at which "show" would give way to "shown".
    for (int i = 0; i < 6; ++i) eng.headlessFrame();  // 1/60 s of real time each
    EXPECT_EQ(anim->currentState(), "show");
    EXPECT_NEAR(anim->stateTime(), 6.0f / 60.0f, 1e-4f);
    anim->unscaledTime = false;
    const float before = anim->stateTime();
    eng.headlessFrame();
    EXPECT_EQ(anim->stateTime(), before);
    Time::setTimeScale(1);
}

TEST_F(AnimatorTest, LoopingWrapsAndRebindRewinds) {
    anim->play("shown");
    anim->advance(0.25f);
    // 0.25 s lies halfway between the keys at 0 s (y 0) and 0.5 s (y 1).
    EXPECT_NEAR(obj->transform().localPosition().y, 0.5f, 1e-4f);
    anim->advance(1.0f);  // one full lap later: same pose
    EXPECT_NEAR(obj->transform().localPosition().y, 0.5f, 1e-4f);
    // No frame runs after this, so the trigger is still pending when rebind has to drop it.
    anim->setTrigger("hide");
    anim->rebind();
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FALSE(anim->isTriggerSet("hide"));
}

TEST(AnimationTrack, InterpolatesBetweenKeys) {
    AnimationTrack t;
    // A key's interpolation governs the stretch from that key to the next: the Smooth key at 1
    // shapes 1 to 2, and the Step key at 2 holds 20 until 3. Times outside the keys give the first
    // or last value.
    t.keys = {{0, 0, KeyInterpolation::Linear}, {1, 10, KeyInterpolation::Smooth}, {2, 20, KeyInterpolation::Step},
              {3, 30, KeyInterpolation::Linear}};
    EXPECT_FLOAT_EQ(t.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(t.evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(t.evaluate(1.5f), 15);     // smoothstep is symmetric at the middle
    EXPECT_LT(t.evaluate(1.25f), 12.5f);       // and eases in
    EXPECT_FLOAT_EQ(t.evaluate(2.9f), 20);     // step holds
    EXPECT_FLOAT_EQ(t.evaluate(9), 30);
}

}  // namespace
}  // namespace engine
