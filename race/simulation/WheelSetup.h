#pragma once
// The four wheels of a wheels part and the two front steering pivots the front wheels hang
// below. Enumerated front-left, front-right, rear-left, rear-right.
#include <array>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "race/simulation/Wheel.h"

namespace Racer {

struct WheelSetup {
    Platform::Ref<Wheel> frontLeft, frontRight, rearLeft, rearRight;
    Platform::Ref<Platform::Transform> leftShaft, rightShaft;

    // Entries read as none for a wheel that is missing.
    std::array<Wheel*, 4> All() const { return {frontLeft.get(), frontRight.get(), rearLeft.get(), rearRight.get()}; }
};

}  // namespace Racer
