#pragma once
// How the pointer changed this frame, as the touch dispatch offers it to touch areas.
#include <cstdint>

namespace Racer {

enum class TouchEvent : std::int32_t { None = 0, Press = 1, Sustain = 2, Release = 3 };

}  // namespace Racer
