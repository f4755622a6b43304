#pragma once
// Buzzing through a game controller's rumble motors (SDL's game-controller subsystem, started
// on the first request). The controller is looked for again, at most every rescanDelay, while
// none with motors is open, so one plugged in later is picked up; an unplugged one is let go.
#include <chrono>

#include "platform/haptics/HapticDevice.h"

struct _SDL_GameController;

namespace Platform {

class ControllerRumble : public HapticDevice {
public:
    static constexpr std::chrono::seconds rescanDelay{2};

    ControllerRumble() = default;
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool Rumble(int durationMs, float strength) override;

private:
    bool Find();
    void Close();

    bool started_ = false;
    bool failed_ = false;
    _SDL_GameController* controller_ = nullptr;
    std::chrono::steady_clock::time_point lastScan_{};
    bool scanned_ = false;
};

}  // namespace Platform
