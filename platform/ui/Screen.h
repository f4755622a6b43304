#pragma once
// The size of the drawable surface in pixels. The window writes it on start-up and on every
// resize; headless runs keep the portrait default or set their own. Screen pixels have their
// origin at the lower-left corner with y up, which is also the world space of overlay panels.
#include "platform/math/Types.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Sizes below one pixel are raised to one so layout never divides by zero.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the portrait default (1080 x 1920, 160 dpi); for tests.
    static void Reset();
};

}  // namespace Engine
