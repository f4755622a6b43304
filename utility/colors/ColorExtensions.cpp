/*
 * Reads or replaces one hue, saturation or value component by way of HSV, and compares colours
 * with two different tolerances.
 */
#include "utility/colors/ColorExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Racer {

namespace Utility::Colors {
namespace {
struct Hsv {
    float h, s, v;
};
Hsv ToHsv(const Color& c) {
    Hsv x{};
    Color::RGBToHSV(c, x.h, x.s, x.v);
    return x;
}
// The tolerance scales with the larger magnitude; the tiny floor keeps it above zero, so that 0
// and 0 pass the strict comparison.
bool Approximately(float x, float y) {
    return std::fabs(x - y) <
           std::max(1e-6f * std::max(std::fabs(x), std::fabs(y)), std::numeric_limits<float>::denorm_min() * 8);
}
}  // namespace

float H(const Color& c) {
    return ToHsv(c).h;
}
float S(const Color& c) {
    return ToHsv(c).s;
}
float V(const Color& c) {
    return ToHsv(c).v;
}

Color H(const Color& c, float l) {
    const Hsv x = ToHsv(c);
    return Color::HSVToRGB(l, x.s, x.v, true);
}
Color S(const Color& c, float l) {
    const Hsv x = ToHsv(c);
    return Color::HSVToRGB(x.h, l, x.v, true);
}
Color V(const Color& c, float l) {
    const Hsv x = ToHsv(c);
    return Color::HSVToRGB(x.h, x.s, l, true);
}

bool IsSameWith(const Color& c, const Color& d) {
    const float dr = c.r - d.r, dg = c.g - d.g, db = c.b - d.b, da = c.a - d.a;
    // This is a squared distance over all four channels, so the limit is about 0.00001 in plain
    // distance.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

bool IsSameWith(const Color& c, const Color32& d) {
    // Bytes are brought to 0..1 first: 128 becomes about 0.502, so a channel of 0.5 does not match
    // it.
    return Approximately(c.r, d.r / 255.0f) && Approximately(c.g, d.g / 255.0f) && Approximately(c.b, d.b / 255.0f) &&
           Approximately(c.a, d.a / 255.0f);
}

}  // namespace Utility::Colors

}  // namespace Racer
