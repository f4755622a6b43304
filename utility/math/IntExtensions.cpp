/*
 * Gives integers the same kind of shorthands as floats, going through floating point for roots,
 * logarithms, powers and products, and throwing when a magnitude does not fit or clamp limits are
 * reversed.
 */
#include "utility/math/IntExtensions.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Racer {

namespace Utility::Math {

std::int32_t Abs(std::int32_t n) {
    if (n == INT32_MIN) throw std::overflow_error("Abs: the magnitude of the smallest int does not fit");
    return n < 0 ? -n : n;
}
std::int32_t Sign(std::int32_t n) {
    // Zero gives 0, unlike the float Sign, which gives +1.
    return (n > 0) - (n < 0);
}
float Sqrt(std::int32_t n) {
    return std::sqrt(static_cast<float>(n));
}
float Log(std::int32_t n) {
    return static_cast<float>(std::log10(static_cast<double>(n)));
}
float Ln(std::int32_t n) {
    return std::log(static_cast<float>(n));
}
float Pow(std::int32_t n, float p) {
    return std::pow(static_cast<float>(n), p);
}
float Mul(std::int32_t n, float a) {
    // Floats hold every integer exactly only up to 2^24, so 16777217 is multiplied as 16777216.
    return static_cast<float>(n) * a;
}

std::int32_t Clamp(std::int32_t n, std::int32_t l, std::int32_t h) {
    if (l > h) throw std::invalid_argument("Clamp: low " + std::to_string(l) + " is above high " + std::to_string(h));
    return n < l ? l : (n > h ? h : n);
}

}  // namespace Utility::Math

}  // namespace Racer
