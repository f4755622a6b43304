#pragma once
// Scheduled work bound to a running behaviour: once after a delay, repeatedly with a period,
// on a later frame, or right away. Copies of a Task share one state, so a copy kept by the
// caller cancels the routines started through another copy.
//
//   auto t = Schedule(this, [this] { Spawn(); }).After(2);
//   ...
//   t.Cancel();
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

namespace Utility::Scheduling {

class Task {
public:
    using Action = std::function<void()>;

    Task() = default;
    Task(Platform::Behaviour* runner, Action action);

    // Runs the action once after `delay` seconds of game time, unless cancelled meanwhile.
    Task& After(float delay);
    // Runs the action now, then every `period` seconds of game time until cancelled.
    Task& Every(float period);
    // The action runs from the frame loop on a later frame.
    void Now();
    // Runs the action within the call, whatever the runner's state.
    void Synchronously();
    void Cancel();

    Platform::Behaviour* runner() const { return state_ ? state_->runner.get() : nullptr; }
    const Action& action() const;
    // Live: the task exists and its runner has neither been cleared nor destroyed.
    explicit operator bool() const { return runner() != nullptr; }

private:
    struct Shared {
        Platform::Ref<Platform::Behaviour> runner;
        Action action;
    };
    bool CanStart() const;
    std::shared_ptr<Shared> state_;
};

// A task holding `runner` and `action`; nothing runs yet.
Task Schedule(Platform::Behaviour* runner, Task::Action action);
inline Task Schedule(Platform::Behaviour& runner, Task::Action action) {
    return Schedule(&runner, std::move(action));
}

// The current UTC time in whole seconds since 1970-01-01T00:00:00Z.
std::int32_t Timestamp();
// The component form used from behaviours; the component itself is not read.
inline std::int32_t Timestamp(const Platform::Component&) {
    return Timestamp();
}

}  // namespace Utility::Scheduling

}  // namespace Racer
