#pragma once
// Integer shorthands matching the float ones.
#include <cstdint>

namespace Racer {

namespace Utility::Math {

std::int32_t Abs(std::int32_t n);
// -1, 0 or +1.
std::int32_t Sign(std::int32_t n);
float Sqrt(std::int32_t n);
float Log(std::int32_t n);
float Ln(std::int32_t n);
float Pow(std::int32_t n, float p);
float Mul(std::int32_t n, float a);
// An argument error when l > h.
std::int32_t Clamp(std::int32_t n, std::int32_t l, std::int32_t h);
inline std::int32_t AtLeast(std::int32_t n, std::int32_t l) {
    return n > l ? n : l;
}
inline std::int32_t AtMost(std::int32_t n, std::int32_t h) {
    return n < h ? n : h;
}
inline std::int32_t Incr(std::int32_t n, std::int32_t a) {
    return n + a;
}
inline std::int32_t Add(std::int32_t n, std::int32_t a) {
    return n + a;
}
inline std::int32_t Decr(std::int32_t n, std::int32_t a) {
    return n - a;
}

}  // namespace Utility::Math

}  // namespace Racer
