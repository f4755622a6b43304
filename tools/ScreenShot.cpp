/*
 * Captures the screen to a dated PNG on each frame the key is down. Update joins the size stored
 * by Awake with the clock's current time into a path, makes the folder if needed, and only then
 * asks for the capture.
 */
#include "tools/ScreenShot.h"

#include <cstdio>
#include <system_error>

#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"

namespace Racer {

std::string ScreenShot::FileName(int width, int height, const std::tm& t) {
    char buf[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions: 124 and 0 print as
    // 2024-01.
    std::snprintf(buf, sizeof buf, "screen_%dx%d_%04d-%02d-%02d_%02d-%02d-%02d.png", width, height, t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::filesystem::path ScreenShot::PathFor(const std::filesystem::path& dataFolder, int width, int height,
                                          std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return dataFolder / "Screenshots" / FileName(width, height, local);
}

void ScreenShot::Awake() {
    width = Platform::Screen::width();
    height = Platform::Screen::height();
}

void ScreenShot::Update() {
    if (!Platform::Input::GetKey(key)) return;
    // Names are only as fine as a second, so frames captured within the same second share one
    // path.
    const std::filesystem::path path = PathFor(Platform::Application::persistentDataPath(), width, height, clock());
    std::error_code ec;
    // With an error code this reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Platform::Log::Warning("Screenshot folder " + path.parent_path().string() + " cannot be made: " + ec.message(),
                               this);
        return;
    }
    if (Platform::ScreenCapture::Current().Capture(path.string()))
        Platform::Log::Info("Took screenshot to: " + path.string(), this);
}

}  // namespace Racer
