#pragma once
// Float shorthands used throughout the game's formulas, and the amount formatter.
#include <cstdint>
#include <span>
#include <string>

namespace Racer {

namespace Utility::Math {

float Abs(float n);
float Sqrt(float n);
float Ln(float n);
// Base 10, computed in double precision.
float Log(float n);
float Pow(float n, float p);
// +1 for n >= 0 (zero included), else -1.
float Sign(float n);
inline float Mul(float n, float a) {
    return n * a;
}
inline float Incr(float n, float a) {
    return n + a;
}
inline float Add(float n, float a) {
    return n + a;
}
inline float Decr(float n, float a) {
    return n - a;
}
inline float Sub(float n, float a) {
    return n - a;
}
// No check that b <= t.
inline float Clamp(float n, float b, float t) {
    return n < b ? b : (n > t ? t : n);
}
float AtLeast(float n, float b);
float AtMost(float n, float t);
inline float Saturate(float n) {
    return Clamp(n, 0.0f, 1.0f);
}
// Floored modulo, never negative for a > 0.
float Rem(float n, float a);
// Nearest integer, exact halves to the even neighbour. Saturates outside the int range.
std::int32_t Round(float n);
// multi x Round(n / multi), saturating like Round.
std::int32_t RoundTo(float n, std::int32_t multi);
std::int32_t Floor(float n);
std::int32_t Ceil(float n);

// Amount with unit suffixes: below 1 with two decimals, up to 1000 with none, beyond that
// divided by the largest fitting power of 1000 and suffixed (two decimals when `dec`).
std::string WithUnits(float n, std::span<const std::string> units, bool dec);
// Amount in scientific notation from a million up ("1.23e9", two decimals of the mantissa
// when `dec`, else none); below that as WithUnits without a suffix, digits grouped.
std::string Scientific(float n, bool dec);
// Double-precision amounts (the balance, prices and incomes). Within the float range the text is
// that of the float nearest to n, so the display rules stay exactly those of the float forms;
// beyond it the same rules are applied in double precision.
std::string WithUnits(double n, std::span<const std::string> units, bool dec);
std::string Scientific(double n, bool dec);
// The integer form; zero prints with one decimal.
std::string WithUnits(std::int32_t n, std::span<const std::string> units);

// The standard numeric format with digit grouping ("," between thousands, "." before the
// decimals); exact halves are rounded away from zero.
std::string FormatNumber(double value, int decimals);
// The shortest text that reads back as the same float.
std::string ToText(float n);

}  // namespace Utility::Math

}  // namespace Racer
