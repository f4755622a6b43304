#include "platform/runtime/MainLoop.h"

#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform::MainLoop {
namespace {
// The loop's frame while it runs (the page's callbacks reach it here).
std::function<bool()>& Current() {
    static std::function<bool()> frame;
    return frame;
}
bool& Running() {
    static bool running = false;
    return running;
}
}  // namespace

#ifdef __EMSCRIPTEN__
void Run(std::function<bool()> frame) {
    Current() = std::move(frame);
    Running() = true;
    // 0: the browser's animation frames; true: main's stack stays as it is for the frames.
    emscripten_set_main_loop(
        [] {
            if (Running() && !Current()()) {
                Running() = false;
                emscripten_cancel_main_loop();
            }
        },
        0, true);
}
void WaitUntil(std::chrono::steady_clock::time_point) {}
#else
void Run(std::function<bool()> frame) {
    Current() = std::move(frame);
    Running() = true;
    while (Running() && Current()()) {
    }
    Running() = false;
    Current() = nullptr;
}
void WaitUntil(std::chrono::steady_clock::time_point next) {
    std::this_thread::sleep_until(next);
}
#endif

bool RunFrameNow() {
    if (!Running() || !Current()) return false;
    if (!Current()()) Running() = false;
    return true;
}

}  // namespace Platform::MainLoop
