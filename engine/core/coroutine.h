#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a timed sequence can wait for. Game-time waits stop while the time scale is 0.
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitForFrame {};        // resumes in the next frame
struct WaitForFixedUpdate {};  // resumes after the next physics step
struct WaitUntil { std::function<bool()> condition; };

// A C++20 coroutine owned by a component: `Coroutine run() { co_await WaitForSeconds{1}; ... }`,
// started with Component::startCoroutine. A sequence can also co_await another Coroutine.
class Coroutine {
public:
    enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Frame, FixedStep, Condition };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;

        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Coroutine&& nested);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Destroys a released handle and every sequence nested in it.
    static void destroyChain(Handle h);

private:
    void destroy() {
        if (handle_) destroyChain(std::exchange(handle_, {}));
    }
    Handle handle_;
};

// Ids returned by startCoroutine, for stopCoroutine.
using CoroutineId = std::uint64_t;

}  // namespace engine
