/*
 * Runs actions through coroutines on a behaviour, with the runner and action held in state shared
 * by the task's copies and its routines. Starting work requires an active runner; after that, each
 * routine looks at the shared runner when it wakes, which is how cancelling reaches it.
 */
#include "utility/scheduling/Task.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace Racer {

namespace Utility::Scheduling {
namespace {

constexpr const char* kInactive = "[LUMEN] Runner is inactive, aborting...";

// The pointer is taken by value, so the state outlives the Task that started the routine.
template <class S>
Platform::Routine RunAfter(std::shared_ptr<S> s, float delay) {
    co_yield Platform::Wait::Seconds(delay);
    // A cancelled task has no runner any more.
    if (s->runner && s->action) s->action();
}

template <class S>
Platform::Routine RunEvery(std::shared_ptr<S> s, float period) {
    // Checked again after each wait, so a cancel made inside the action ends the loop at the next
    // wake-up.
    while (s->runner) {
        if (s->action) s->action();
        co_yield Platform::Wait::Seconds(period);
    }
}

}  // namespace

Task::Task(Platform::Behaviour* runner, Action action) : state_(std::make_shared<Shared>()) {
    state_->runner = runner;
    state_->action = std::move(action);
}

const Task::Action& Task::action() const {
    // Static because a reference to it is returned when the task has no state.
    static const Action none;
    return state_ ? state_->action : none;
}

bool Task::CanStart() const {
    Platform::Behaviour* r = runner();
    if (r && r->isActiveAndEnabled() && !r->destroyPending()) return true;
    Platform::Log::Error(kInactive, r);
    return false;
}

Task& Task::After(float delay) {
    if (CanStart()) runner()->StartCoroutine(RunAfter(state_, delay));
    return *this;
}

Task& Task::Every(float period) {
    if (CanStart()) runner()->StartCoroutine(RunEvery(state_, period));
    return *this;
}

void Task::Now() {
    After(0);
}

void Task::Synchronously() {
    if (state_ && state_->action) state_->action();
}

void Task::Cancel() {
    // The action is kept, so Synchronously still works, while After and Every log an error and
    // start nothing.
    if (state_) state_->runner.reset();
}

Task Schedule(Platform::Behaviour* runner, Task::Action action) {
    return Task(runner, std::move(action));
}

std::int32_t Timestamp() {
    return static_cast<std::int32_t>(Platform::Time::UtcNow());
}

}  // namespace Utility::Scheduling

}  // namespace Racer
