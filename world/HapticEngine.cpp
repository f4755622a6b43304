/*
 * Forwards each named pulse's duration and strength to the vibration device.
 */
#include "world/HapticEngine.h"

#include "world/Vibration.h"

namespace Racer {

void HapticEngine::Play(const Pulse& p) {
    Effects::Vibration::Vibrate(p.durationMs, p.amplitude);
}

}  // namespace Racer
