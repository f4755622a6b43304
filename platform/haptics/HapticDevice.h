#pragma once
// Something that can buzz: the device behind the haptics facade (a game controller's rumble on a
// desktop, a fake in tests). Its own header, so a device need not see the facade that uses it.

namespace Platform {

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Buzzes for `durationMs` at `strength` (0..1); false when it cannot now.
    virtual bool Rumble(int durationMs, float strength) = 0;
};

}  // namespace Platform
