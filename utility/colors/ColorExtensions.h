#pragma once
// Channel and hue-saturation-value edits of colours.
#include "platform/math/Types.h"

namespace Racer {

namespace Utility::Colors {

using Platform::Color;
using Platform::Color32;

inline Color R(Color c, float r) {
    c.r = r;
    return c;
}
inline Color G(Color c, float g) {
    c.g = g;
    return c;
}
inline Color B(Color c, float b) {
    c.b = b;
    return c;
}
inline Color A(Color c, float a) {
    c.a = a;
    return c;
}

float H(const Color& c);
float S(const Color& c);
float V(const Color& c);
// One of hue, saturation, value replaced; the result is opaque.
Color H(const Color& c, float l);
Color S(const Color& c, float l);
Color V(const Color& c, float l);

bool IsSameWith(const Color& c, const Color& d);
bool IsSameWith(const Color& c, const Color32& d);

}  // namespace Utility::Colors

}  // namespace Racer
