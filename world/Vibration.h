#pragma once
// The short buzz of the device for each tap the player makes on the idle car. On a phone it is
// the vibrator; on a desktop the rumble of a connected game controller (platform/haptics), and
// with none connected nothing buzzes, which is said once in the log.
#include <cstdint>

namespace Racer {

namespace Effects {

class Vibration {
public:
    // The vibrator's amplitude scale: 1 (faintest) to 255 (strongest); defaultAmplitude asks
    // for the device's own strength.
    static constexpr int defaultAmplitude = -1;
    static constexpr int maxAmplitude = 255;
    // Rumble motors do not turn below about a third of their power, so the faintest amplitude
    // is given that much: a tap should be felt, as it is on a phone.
    static constexpr float minStrength = 0.3f;

    // Buzzes for `durationMs` at `amplitude`. Nothing for a duration of 0 or less.
    static void Vibrate(std::int64_t durationMs, int amplitude = defaultAmplitude);
    // The rumble strength (0..1) of an amplitude.
    static float Strength(int amplitude);
};

}  // namespace Effects

}  // namespace Racer
