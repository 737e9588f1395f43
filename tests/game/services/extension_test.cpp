/*
 * Checks that StartDelayAction runs its action once, counts in game or real time as asked, and
 * drops the action when its host is deactivated. Time is reset and the scale set explicitly, so
 * the delays depend only on the frames stepped here.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/services/extension.h"

namespace {

class Host : public engine::Component {
    ENGINE_COMPONENT("Host")
};

TEST(StartDelayAction, RunsOnceAfterTheDelayInGameOrRealTime) {
    engine::Engine eng;
    engine::Engine::resetTime();
    engine::Time::setFixedDeltaTime(0.02f);
    auto& host = eng.scene().createObject("host").addComponent<Host>();
    int game = 0, real = 0;
    game::Extension::StartDelayAction(host, 0.1f, false, [&] { ++game; });
    game::Extension::StartDelayAction(host, 2.0f, true, [&] { ++real; });
    engine::Time::setTimeScale(0);  // the real-time one keeps counting, the game-time one waits
    for (int i = 0; i < 120; ++i) eng.headlessFrame();
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::setTimeScale(1);
    for (int i = 0; i < 10; ++i) eng.headlessFrame();
    EXPECT_EQ(game, 1);
    // Far more frames than the 0.1 s delay needed, to show that neither action repeats.
    for (int i = 0; i < 100; ++i) eng.headlessFrame();
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST(StartDelayAction, NeverRunsWhenTheHostIsDeactivatedFirst) {
    engine::Engine eng;
    engine::Engine::resetTime();
    engine::Time::setTimeScale(1);
    auto& host = eng.scene().createObject("host").addComponent<Host>();
    int ran = 0;
    game::Extension::StartDelayAction(host, 0.1f, false, [&] { ++ran; });
    // One frame lets the delay begin without reaching 0.1 s.
    eng.headlessFrame();
    host.gameObject().setActive(false);
    for (int i = 0; i < 20; ++i) eng.headlessFrame();
    // Reactivating must not resume the delay: 20 frames are twice what the test above needs for
    // the same 0.1 s.
    host.gameObject().setActive(true);
    for (int i = 0; i < 20; ++i) eng.headlessFrame();
    EXPECT_EQ(ran, 0);
}

}  // namespace
