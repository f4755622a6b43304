/*
 * Refuses empty requests, caps the rest and hands them to a device kept per world, created on the
 * first request that needs it.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

#include "platform/haptics/ControllerRumble.h"
#include "platform/runtime/World.h"

namespace Platform {

namespace {
struct HapticsDevice {
    std::unique_ptr<Haptics::Device> device;
};
}  // namespace

bool Haptics::Rumble(int durationMs, float strength) {
    // The negated comparison also refuses a NaN strength, which `strength <= 0` would let through.
    if (durationMs <= 0 || !(strength > 0)) return false;
    HapticsDevice& d = World::Current().Get<HapticsDevice>();
    if (!d.device) d.device = std::make_unique<ControllerRumble>();
    return d.device->Rumble(std::min(durationMs, maxDurationMs), std::min(strength, 1.0f));
}

void Haptics::Use(std::unique_ptr<Device> device) {
    World::Current().Get<HapticsDevice>().device = std::move(device);
}

}  // namespace Platform
