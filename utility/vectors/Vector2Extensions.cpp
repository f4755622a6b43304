/*
 * Limits a 2D vector's length and rotates it by degrees.
 */
#include "utility/vectors/Vector2Extensions.h"

#include <cmath>

namespace Racer {

namespace Utility::Vectors {

Vector2 ClampTo(const Vector2& v, float magnitude) {
    const float sq = v.x * v.x + v.y * v.y;
    // Comparing squares saves the root for vectors already short enough: (3, 4) limited to 2
    // scales by 0.4.
    if (sq > magnitude * magnitude) return v * (magnitude / std::sqrt(sq));
    return v;
}

Vector2 RotateBy(const Vector2& v, float angle) {
    const float a = angle * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Utility::Vectors

}  // namespace Racer
