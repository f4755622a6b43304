#pragma once
// A float range, held as settings (speed ranges, delays, offsets). Nothing enforces
// low <= high.
#include <string>

namespace Racer {

namespace Utility::Math {

struct Band {
    float low = 0;
    float high = 0;

    constexpr Band() = default;
    constexpr Band(float start, float end) : low(start), high(end) {}
    static constexpr Band empty() { return {0, 0}; }

    float range() const;
    float Clamp(float value) const { return value < low ? low : (value > high ? high : value); }
    std::string ToString() const;
    friend constexpr bool operator==(const Band&, const Band&) = default;
};

// low <= value < high.
inline bool IsWithin(float value, const Band& r) {
    return r.low <= value && value < r.high;
}
// The value wrapped into the band.
float Repeat(float value, const Band& r);

}  // namespace Utility::Math

}  // namespace Racer
