/*
 * Turns a phone-style buzz request into a controller rumble, clamping duration and mapping
 * amplitude to strength. When Rumble returns false, a flag held in the world limits the log line
 * to one.
 */
#include "world/Vibration.h"

#include <algorithm>

#include "platform/haptics/Haptics.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace Effects {

namespace {
// Per world, so a fresh world says it again.
struct VibrationLog {
    bool silentReported = false;
};
}  // namespace

float Vibration::Strength(int amplitude) {
    // Tested first because the default is -1, which the next line would turn into silence.
    if (amplitude == defaultAmplitude) return 1;
    if (amplitude <= 0) return 0;
    // Maps 1 to 0 and 255 to 1; amplitude 128 gives 0.5, so strength 0.65.
    const float a = static_cast<float>(std::min(amplitude, maxAmplitude) - 1) / (maxAmplitude - 1);
    return minStrength + (1 - minStrength) * a;
}

void Vibration::Vibrate(std::int64_t durationMs, int amplitude) {
    if (durationMs <= 0) return;
    // Clamped while still 64-bit, so the narrowing cannot overflow.
    const int ms = static_cast<int>(std::min<std::int64_t>(durationMs, Platform::Haptics::maxDurationMs));
    const float strength = Strength(amplitude);
    if (strength <= 0) return;
    if (Platform::Haptics::Rumble(ms, strength)) return;
    VibrationLog& log = Platform::World::Current().Get<VibrationLog>();
    if (log.silentReported) return;
    log.silentReported = true;
    Platform::Log::Info("Vibration: no game controller with rumble motors is connected; taps do not buzz");
}

}  // namespace Effects

}  // namespace Racer
