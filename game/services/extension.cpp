/*
 * Runs a callback once after a delay, as a coroutine on the host component.
 */
#include "game/services/extension.h"

#include "engine/core/component.h"

namespace game {
namespace {

// Arguments are taken by value because the coroutine outlives its caller; a reference could dangle
// after the wait.
engine::Coroutine delayThenRun(float waitTime, bool unscaleTime, std::function<void()> callback) {
    if (unscaleTime) co_await engine::WaitForSecondsRealtime{waitTime};
    else co_await engine::WaitForSeconds{waitTime};
    // The callback must not be empty, since calling an empty std::function throws.
    callback();
}

}  // namespace

void Extension::StartDelayAction(engine::Component& host, float waitTime, bool unscaleTime,
                                 std::function<void()> callback) {
    host.startCoroutine(delayThenRun(waitTime, unscaleTime, std::move(callback)));
}

}  // namespace game
