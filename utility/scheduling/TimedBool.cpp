/*
 * Counts a timer down, stopping at zero, where the flag takes its target value.
 */
#include "utility/scheduling/TimedBool.h"

#include <algorithm>

#include "platform/runtime/Time.h"

namespace Racer {

namespace Utility::Scheduling {

bool TimedBool::OnUpdate() {
    _timer = std::max(_timer - Platform::Time::deltaTime(), 0.0f);
    // An infinite timer stays infinite, so this never fires.
    if (_timer <= 0) _value = _target;
    return _value;
}

void TimedBool::Reset() {
    _value = !_target;
    _timer = timer;
}

}  // namespace Utility::Scheduling

}  // namespace Racer
