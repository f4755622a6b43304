/*
 * Turns uniform draws into ranges, chances and a bell-shaped falloff; the box pick takes one fresh
 * draw per axis.
 */
#include "utility/random/Randomly.h"

#include <cmath>

#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace Utility::Random {

float FromDraw::Between(float min, float max, float v) {
    // The absolute span keeps counting upwards: min 5, max 2 and v 0.5 give 6.5.
    return min + v * std::fabs(max - min);
}

std::int32_t FromDraw::Between(std::int32_t min, std::int32_t max, float v) {
    // Converting before subtracting avoids integer overflow when the ends are far apart.
    const float span = std::fabs(static_cast<float>(max) - static_cast<float>(min));
    return Math::Round(v * span + static_cast<float>(min));
}

bool FromDraw::Chance(float prob, float v) {
    return v <= Math::Saturate(prob);
}

float FromDraw::Normal(float v) {
    return std::pow(2.7182f, -6.2831f * v * v);
}

Platform::Vector3 Randomly::PointInside(const Platform::Vector3& min, const Platform::Vector3& max) {
    const float x = min.x + probability() * std::fabs(max.x - min.x);
    const float y = min.y + probability() * std::fabs(max.y - min.y);
    const float z = min.z + probability() * std::fabs(max.z - min.z);
    return {x, y, z};
}

}  // namespace Utility::Random

}  // namespace Racer
