#pragma once
// A development tool: while its key is held, every frame, the screen is written to
// "<data folder>/Screenshots/screen_<width>x<height>_<local time>.png" (the time as
// yyyy-MM-dd_HH-mm-ss), through the platform's screen capture. The folder is the application's
// data folder; the file name is made of the numbers only, so nothing outside can steer the path.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class ScreenShot : public Platform::Behaviour {
public:
    Platform::KeyCode key = Platform::KeyCode::F12;  // scene data
    // The screen size read on creation.
    int width = 0;
    int height = 0;
    // The wall clock (tests set their own).
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

    // "screen_{w}x{h}_{yyyy-MM-dd_HH-mm-ss}.png"
    static std::string FileName(int width, int height, const std::tm& localTime);
    // The capture's path under `dataFolder` for the local time of `when`.
    static std::filesystem::path PathFor(const std::filesystem::path& dataFolder, int width, int height,
                                         std::time_t when);

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
