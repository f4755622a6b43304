#pragma once
// A state machine whose states are plain functions receiving Enter, Update and Exit.
//
// C++ cannot name a function at run time, so a state carries its name. Owners build their
// states with the STATE macro, which captures `this` and the method's name:
//
//   void Idle(Utility::Step s) { switch (s) { ... } }
//   machine = Utility::State(STATE(Idle));
//   machine.TransitionTo(STATE(Dragging));
//
// Transitions take effect at once, also from inside a state; the old state's Exit always
// runs before the new state's Enter. A transition made from inside a state's Exit takes over
// from the one that called Exit (the exiting state is not exited twice).
//
// `machine = State(STATE(First))` enters First before the assignment, so a transition made
// from First's Enter would act on the machine being replaced; when First may transition at
// once, start with `machine.TransitionTo(STATE(First))` instead.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Racer {

namespace Utility {

enum class Step : std::int32_t { Enter = 0, Update = 1, Exit = 2 };

class State {
public:
    // A state: its step function and the name ToString reports.
    struct F {
        std::string name;
        std::function<void(Step)> fn;

        F() = default;
        F(std::nullptr_t) {}
        F(std::string n, std::function<void(Step)> f) : name(std::move(n)), fn(std::move(f)) {}
        explicit operator bool() const { return static_cast<bool>(fn); }
        void operator()(Step s) const { fn(s); }
    };

    State() = default;
    explicit State(F s) { TransitionTo(std::move(s)); }

    void TransitionTo(F n);
    void OnUpdate();

    const F& active() const { return active_; }
    // The name of the active state; empty when idle.
    std::string ToString() const { return active_.name; }

private:
    F active_;
    // Each activation gets an id: a transition made from inside a state's Exit must not
    // exit that state again, and it takes over from the transition that called Exit.
    unsigned long long activation_ = 0;
    unsigned long long exiting_ = 0;
    unsigned long long requests_ = 0;
};

}  // namespace Utility

// A state of the machine from a method of the enclosing object, named after the method.
#define STATE(method) ::Racer::Utility::State::F(#method, [this](::Racer::Utility::Step step_) { this->method(step_); })
// The same for a method of another object, which must outlive the machine's use of it.
#define STATE_OF(object, method) \
    ::Racer::Utility::State::F(#method, [target_ = &(object)](::Racer::Utility::Step step_) { target_->method(step_); })

}  // namespace Racer
