#include "utility/math/Band.h"

#include <cmath>

#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace Utility::Math {

float Band::range() const {
    return std::fabs(high - low);
}

std::string Band::ToString() const {
    return "[Band: " + ToText(low) + " > " + ToText(high) + "]";
}

float Repeat(float value, const Band& r) {
    const float L = r.range();
    // An empty range has one place to wrap to.
    if (L == 0) return r.low;
    float t = value - r.low;
    t = t - L * std::floor(t / L);
    return r.low + Math::Clamp(t, 0.0f, L);
}

}  // namespace Utility::Math

}  // namespace Racer
