#pragma once
// The browser's Vibration API as the device's motor (browser build only): navigator.vibrate
// where the browser has it (phones' browsers mostly do; desktop ones and some others do not,
// and then nothing buzzes). The API has no strength: any strength above 0 buzzes fully.
#include "platform/haptics/HapticDevice.h"

namespace Platform {

class VibrationApi : public HapticDevice {
public:
    bool Rumble(int durationMs, float strength) override;
};

}  // namespace Platform
