/*
 * Passes buzz requests to the one device held by the current world, making the default for the
 * platform on first need. Both calls therefore need a running world.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

#include "platform/haptics/ControllerRumble.h"
#ifdef __EMSCRIPTEN__
#include "platform/haptics/VibrationApi.h"
#endif
#include "platform/runtime/World.h"

namespace Platform {

namespace {
struct HapticsDevice {
    std::unique_ptr<Haptics::Device> device;
};
}  // namespace

bool Haptics::Rumble(int durationMs, float strength) {
    // Written as a negated comparison so that a NaN strength is refused too.
    if (durationMs <= 0 || !(strength > 0)) return false;
    HapticsDevice& d = World::Current().Get<HapticsDevice>();
#ifdef __EMSCRIPTEN__
    if (!d.device) d.device = std::make_unique<VibrationApi>();
#else
    if (!d.device) d.device = std::make_unique<ControllerRumble>();
#endif
    // A request for 8000 ms at 1.5 reaches the device as 5000 ms at 1.0.
    return d.device->Rumble(std::min(durationMs, maxDurationMs), std::min(strength, 1.0f));
}

void Haptics::Use(std::unique_ptr<Device> device) {
    World::Current().Get<HapticsDevice>().device = std::move(device);
}

}  // namespace Platform
