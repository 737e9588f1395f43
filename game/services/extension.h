#pragma once
#include <functional>

namespace engine {
class Component;
}

namespace game {

// Runs an action after a delay, as a timed sequence owned by the host component: it never runs
// if the host's object is deactivated or destroyed first.
struct Extension {
    static void StartDelayAction(engine::Component& host, float waitTime, bool unscaleTime,
                                 std::function<void()> callback);
};

}  // namespace game
