/*
 * Connects browser events to the game and sizes its canvas. The event handlers are plain C
 * functions without captures, so the registered callbacks sit in one static Hooks, and registering
 * again replaces the earlier callback. Visibility arrives by two routes, both passing through
 * SetHidden, which drops repeats.
 */
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/web/Page.h"

namespace Platform::WebPage {
namespace {
// The page's callbacks, for the life of the page.
struct Hooks {
    std::function<void()> viewport;
    std::function<void(bool)> visibility;
    bool hidden = false;
};
Hooks& H() {
    static Hooks h;
    return h;
}

void SetHidden(bool hidden) {
    // Leaving a page can raise both visibilitychange and pagehide; the second finds the flag
    // already set and stops here. With no callback registered the flag stays untouched.
    if (H().hidden == hidden || !H().visibility) return;
    H().hidden = hidden;
    H().visibility(hidden);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (H().viewport) H().viewport();
    return EM_FALSE;
}
EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
    if (H().viewport) H().viewport();
    return EM_FALSE;
}
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SetHidden(e->hidden);
    return EM_FALSE;
}

// pagehide has no html5.h callback; the page's script calls this export.
extern "C" EMSCRIPTEN_KEEPALIVE void br_page_hidden(int hidden) {
    SetHidden(hidden != 0);
}
}  // namespace

void FitCanvas(SDL_Window* window, double maxPixels) {
    double vw = 0, vh = 0;
    emscripten_get_element_css_size("#screen", &vw, &vh);
    if (vw <= 0 || vh <= 0) {
        vw = EM_ASM_DOUBLE({ return window.innerWidth; });
        vh = EM_ASM_DOUBLE({ return window.innerHeight; });
    }
    // The height limits the width: a 1600x900 viewport gives 506x900, while 390x844 keeps all 390.
    // The minimum of 1 keeps the division below from hitting zero.
    const double cssW = std::max(1.0, std::floor(std::min(vw, vh * 9.0 / 16.0)));
    const double cssH = std::max(1.0, std::floor(vh));
    double scale = emscripten_get_device_pixel_ratio();
    // The pixel count grows with the square of the scale: 390x844 at ratio 3 is 2962440 pixels, so
    // a limit of 1000000 brings the scale down to about 1.74.
    if (cssW * cssH * scale * scale > maxPixels) scale = std::sqrt(maxPixels / (cssW * cssH));
    const int w = static_cast<int>(cssW), h = static_cast<int>(cssH);
    if (window) SDL_SetWindowSize(window, w, h);  // sets the canvas to w x h; the pixels follow
    // Must come after SDL_SetWindowSize, which would otherwise overwrite this pixel size.
    emscripten_set_canvas_element_size("#canvas", std::max(1, static_cast<int>(std::lround(cssW * scale))),
                                       std::max(1, static_cast<int>(std::lround(cssH * scale))));
    emscripten_set_element_css_size("#canvas", cssW, cssH);
}

void OnViewportChange(std::function<void()> changed) {
    H().viewport = std::move(changed);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, OnOrientation);
}

void OnVisibility(std::function<void(bool hidden)> hidden) {
    H().visibility = std::move(hidden);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

}  // namespace Platform::WebPage
