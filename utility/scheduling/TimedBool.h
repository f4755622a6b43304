#pragma once
// A flag that turns into its opposite once a countdown has run out. Its owner advances it
// once per frame with OnUpdate; a flag that is not advanced does not change.
//
//   TimedBool busy = For(true, 3);   // true for three seconds
//   if (!busy.OnUpdate()) ...
#include <limits>
#include <utility>

namespace Racer {

namespace Utility::Scheduling {

class TimedBool {
public:
    TimedBool(bool value, float timer) : _value(value), _target(!value), timer(timer), _timer(timer) {}
    // A plain flag: it never changes by itself.
    TimedBool(bool value) : TimedBool(value, std::numeric_limits<float>::infinity()) {}
    TimedBool(std::pair<bool, float> p) : TimedBool(p.first, p.second) {}
    TimedBool() : TimedBool(false) {}

    operator bool() const { return _value; }

    // Counts down by the frame's scaled delta time; flips once the time is up.
    bool OnUpdate();
    // Back to the initial value with the full duration.
    void Reset();
    // Ends the countdown at once; the time left is kept.
    void Flip() { _value = _target; }

    bool value() const { return _value; }
    float duration() const { return timer; }
    float left() const { return _timer; }
    float elapsed() const { return timer - _timer; }

private:
    bool _value;
    bool _target;

public:
    float timer;

private:
    float _timer;
};

inline TimedBool For(bool value, float amount) {
    return TimedBool(value, amount);
}

}  // namespace Utility::Scheduling

}  // namespace Racer
