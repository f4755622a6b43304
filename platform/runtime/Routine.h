#pragma once
// Routines: C++20 coroutines resumed once per frame by the runtime. A routine yields a
// Wait that says when it wants to go on:
//
//   Platform::Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_yield Platform::Wait::Seconds(0.5f); }
//   }
//   behaviour.StartCoroutine(Blink(light));
//
// A routine starts at once and runs to its first yield inside StartCoroutine. It stops when
// its runner's object is deactivated or destroyed, or by StopCoroutine.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime/Compat.h"

namespace Platform {

class Routine;

struct Wait {
    enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, Until, Nested };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;
    std::shared_ptr<Routine> nested;

    static Wait NextFrame() { return {}; }
    // Scaled game time: a slower time scale stretches the wait.
    static Wait Seconds(float s) { return {Kind::Seconds, s, {}, {}}; }
    // Unscaled time.
    static Wait Realtime(float s) { return {Kind::Realtime, s, {}, {}}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, {}, {}}; }
    // Tested once per frame, from the next frame on.
    static Wait Until(std::function<bool()> f) { return {Kind::Until, 0, std::move(f), {}}; }
    static Wait While(std::function<bool()> f) {
        return Until([f = std::move(f)] { return !f(); });
    }
    // Runs another routine to its end before going on.
    static Wait For(Routine&& r);
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Compat::coroutine_handle<promise_type>::from_promise(*this)); }
        Compat::suspend_always initial_suspend() noexcept { return {}; }
        Compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        Compat::suspend_always yield_value(Wait w) {
            wait = std::move(w);
            return {};
        }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = Compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Resumes until the next yield; rethrows an exception escaping the body.
    void Resume() {
        h_.resume();
        if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }
    Wait& wait() { return h_.promise().wait; }

private:
    Handle h_;
};

inline Wait Wait::For(Routine&& r) {
    Wait w{Kind::Nested, 0, {}, std::make_shared<Routine>(std::move(r))};
    return w;
}

// Shared state of a started routine; the handle returned by StartCoroutine.
struct RoutineState {
    bool finished = false;
    bool stopped = false;
};
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->finished && !state_->stopped; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    void Stop() {
        if (state_) state_->stopped = true;
    }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace Platform
