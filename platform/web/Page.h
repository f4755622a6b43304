#pragma once
// The browser page around the game (browser build only; the desktop has no such thing and
// compiles none of it).
#include <functional>

struct SDL_Window;

namespace Platform::WebPage {

// Sizes the canvas to the page: the whole viewport when it is portrait, a centred 9:16 column on
// wider screens. Its pixels follow devicePixelRatio but stay within `maxPixels`; SDL's window
// takes the size in page units, so pointer positions keep mapping onto the canvas.
void FitCanvas(SDL_Window* window, double maxPixels);
// Calls `changed` when the viewport changes size or the screen turns.
void OnViewportChange(std::function<void()> changed);
// Calls `hidden(true)` when the page is hidden or left (visibilitychange, pagehide) and
// `hidden(false)` when it is shown again; never twice in a row with the same value.
void OnVisibility(std::function<void(bool hidden)> hidden);

}  // namespace Platform::WebPage
