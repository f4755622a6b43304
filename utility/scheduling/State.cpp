#include "utility/scheduling/State.h"

namespace Racer {

namespace Utility {

void State::TransitionTo(F n) {
    const unsigned long long request = ++requests_;
    if (active_ && activation_ != exiting_) {
        // Called on a copy: the state may replace active_ while it runs.
        F old = active_;
        const unsigned long long outer = exiting_;
        exiting_ = activation_;
        old(Step::Exit);
        exiting_ = outer;
        if (requests_ != request) return;
    }
    active_ = std::move(n);
    ++activation_;
    if (active_) {
        F entering = active_;
        entering(Step::Enter);
    }
}

void State::OnUpdate() {
    if (!active_) return;
    F current = active_;
    current(Step::Update);
}

}  // namespace Utility

}  // namespace Racer
