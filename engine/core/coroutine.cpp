/*
 * Each overload of await_transform leaves a note on the promise (the kind of wait, with a
 * deadline, condition or child where one applies) and then suspends. None of them resumes
 * anything; that is left to whoever holds the handle.
 */
#include "engine/core/coroutine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    // Game logic uses no exceptions; one escaping a sequence is a bug worth stopping on.
    Log::write("unhandled exception in a coroutine");
    std::terminate();
}

// The deadline is absolute: 1.5 s requested when the clock reads 10 stores 11.5.
std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    until = Time::time() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = Time::realtimeSinceStartup() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForFrame) {
    wait = WaitKind::Frame;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedStep;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& nested) {
    wait = WaitKind::None;
    // Releasing moves ownership to this promise; otherwise the nested Coroutine's destructor would
    // free the frame.
    child = nested.release();
    return {};
}

void Coroutine::destroyChain(Handle h) {
    while (h) {
        // Read before destroy(), because the promise lives inside the frame being freed.
        Handle next = h.promise().child;
        h.destroy();
        h = next;
    }
}

}  // namespace engine
