#pragma once
// The size of the drawable surface in pixels (the drawable, which a high-density display makes
// larger than the window). The display writes it on start-up and on every resize; headless
// runs keep the portrait default or set their own. Screen pixels have their origin at the
// lower-left corner with y up, which is also the world space of overlay panels.
//
// This is the one Screen of the engine: the renderer, the input and the panels all read it.
// It lives with the runtime because all of them read it and none of them owns it.
//
// The size belongs to the current World, so a test that shrinks its screen leaves the next
// World at the default. The display is one per process and may be opened before any World
// exists: a size set while no World is current is the display's, and every World made
// afterwards starts from it.
#include "platform/math/Types.h"

namespace Platform {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Drawable pixels per window unit (1 without high density).
    static float pixelScale();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Sizes below one pixel are raised to one so layout never divides by zero.
    static void SetSize(int width, int height, float pixelScale = 1.0f);
    static void SetDpi(float dpi);
};

}  // namespace Platform
