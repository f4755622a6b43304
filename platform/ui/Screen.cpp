/*
 * Holds the surface size, dpi and pixel scale as process-wide values. Setters replace unusable
 * input: a width of 0 becomes 1, and a scale or dpi that is not positive becomes 1 or 160. Reset
 * repeats the starting values, so change both together.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

namespace Platform {

namespace {
int gWidth = 1080;
int gHeight = 1920;
float gDpi = 160.0f;
float gPixelScale = 1.0f;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
float Screen::dpi() {
    return gDpi;
}
float Screen::pixelScale() {
    return gPixelScale;
}
void Screen::SetSize(int width, int height, float pixelScale) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
    gPixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}
void Screen::SetDpi(float dpi) {
    gDpi = dpi > 0 ? dpi : 160.0f;
}
void Screen::Reset() {
    gWidth = 1080;
    gHeight = 1920;
    gDpi = 160.0f;
    gPixelScale = 1.0f;
}

}  // namespace Platform
