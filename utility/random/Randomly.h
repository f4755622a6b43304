#pragma once
// Draws of common shapes from the engine's one generator. Each call draws afresh.
//
// The pure forms in `Utility::Random::FromDraw` take the uniform draw v (0..1) as an
// argument; the draws below feed them from the generator.
#include <array>
#include <concepts>
#include <cstdint>

#include "platform/math/Types.h"
#include "platform/runtime/Random.h"

namespace Racer {

namespace Utility::Random {

namespace FromDraw {
float Between(float min, float max, float v);
std::int32_t Between(std::int32_t min, std::int32_t max, float v);
bool Chance(float prob, float v);
float Normal(float v);
}  // namespace FromDraw

// Enumerations used with Randomly::Enum<T>() list their declared values here:
//   template <> struct EnumValues<Kind> { static constexpr std::array values{Kind::A, Kind::B}; };
template <class T>
struct EnumValues;

struct Randomly {
    static float probability() { return Platform::Random::value(); }
    static bool boolean() { return probability() < 0.5f; }
    static std::int32_t sign() { return probability() < 0.5f ? -1 : 1; }
    static float bias() { return 2 * probability() - 1; }
    // A bell-shaped draw from about 0.00187 to 1, most often near 1.
    static float normal() { return FromDraw::Normal(probability()); }
    static Platform::Vector3 unit() { return Platform::Random::insideUnitSphere(); }
    static bool Chance(float prob) { return FromDraw::Chance(prob, probability()); }
    // Counted upwards from min, also when max < min.
    static float Between(float min, float max) { return FromDraw::Between(min, max, probability()); }
    // Both ends possible, each about half as often as an inner value.
    static std::int32_t Between(std::int32_t min, std::int32_t max) {
        return FromDraw::Between(min, max, probability());
    }
    // A point in the axis-aligned box from `min` to `max`; draws x, then y, then z.
    static Platform::Vector3 PointInside(const Platform::Vector3& min, const Platform::Vector3& max);
    // Any box type with `min` and `max` corners (fields or accessors).
    template <class Box>
    requires requires(const Box& b) {
        b.min;
        b.max;
    }
    static Platform::Vector3 PointInside(const Box& b) {
        if constexpr (std::is_member_function_pointer_v<decltype(&Box::min)>)
            return PointInside(Platform::Vector3(b.min()), Platform::Vector3(b.max()));
        else
            return PointInside(Platform::Vector3(b.min), Platform::Vector3(b.max));
    }
    template <class T>
    static T Enum() {
        const auto& values = EnumValues<T>::values;
        return values[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(values.size())))];
    }
};

}  // namespace Utility::Random

}  // namespace Racer
