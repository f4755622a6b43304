#pragma once
// Who owns the frame loop. On the desktop the game loops here and paces itself; in the browser
// the page owns it: frame() is called once per animation frame and the page never ends, so Run
// does not come back (the code after it is the desktop's way out only).
#include <chrono>
#include <functional>

namespace Platform::MainLoop {

// Calls frame() until it returns false.
void Run(std::function<bool()> frame);
// Waits until `next`, except where the platform paces frames itself (the browser's animation
// frames), which a wait there would only block.
void WaitUntil(std::chrono::steady_clock::time_point next);
// Runs one frame at once, outside the platform's own pacing: the browser calls it when the page
// is hidden, so the game sees its pause before the page stops drawing. False without a loop.
bool RunFrameNow();

}  // namespace Platform::MainLoop
