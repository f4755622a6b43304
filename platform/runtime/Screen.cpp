#include "platform/runtime/Screen.h"

#include <algorithm>

#include "platform/runtime/World.h"

namespace Platform {

namespace {

// The portrait default: 1080 x 1920 at 160 dpi, pixel scale 1.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    float pixelScale = 1.0f;
};

// What the display reported while no World was current (start-up opens the display first).
ScreenState& DisplayDefault() {
    static ScreenState s;
    return s;
}

// A World's screen starts as a copy of the display's.
struct WorldScreen {
    ScreenState state = DisplayDefault();
};

const ScreenState& Read() {
    if (World* w = World::TryCurrent()) return w->Get<WorldScreen>().state;
    return DisplayDefault();
}

ScreenState& Write() {
    if (World* w = World::TryCurrent()) return w->Get<WorldScreen>().state;
    return DisplayDefault();
}

}  // namespace

int Screen::width() {
    return Read().width;
}
int Screen::height() {
    return Read().height;
}
float Screen::dpi() {
    return Read().dpi;
}
float Screen::pixelScale() {
    return Read().pixelScale;
}
void Screen::SetSize(int width, int height, float pixelScale) {
    ScreenState& s = Write();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}
void Screen::SetDpi(float dpi) {
    Write().dpi = dpi > 0 ? dpi : 160.0f;
}

}  // namespace Platform
