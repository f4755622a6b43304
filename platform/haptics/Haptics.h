#pragma once
// The device's vibration motor. A desktop has none: the rumble motors of the first connected
// game controller that has them stand in, through SDL; with no such controller nothing buzzes.
#include <memory>
#include <string>

#include "platform/haptics/HapticDevice.h"

namespace Platform {

class Haptics {
public:
    using Device = HapticDevice;

    // Longest buzz passed on; longer requests are cut to it.
    static constexpr int maxDurationMs = 5000;

    // Buzzes the current world's device. False when nothing can buzz (no controller, or one
    // without rumble motors) or the request is empty (no time, no strength).
    static bool Rumble(int durationMs, float strength);
    // Replaces the current world's device; none restores the game-controller search.
    static void Use(std::unique_ptr<Device> device);
};

}  // namespace Platform
