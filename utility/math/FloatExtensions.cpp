/*
 * Does float arithmetic, rounding to 32-bit integers and the writing of amounts as text. The
 * rounding functions end in Saturate32, which makes the narrowing cast well defined. The amount
 * formatters split off the sign, scale the magnitude by a power of 1000 or 10, and leave rounding
 * and digit grouping to FormatNumber. The double overloads hand values within float range to the
 * float ones and do their own arithmetic only beyond it. No state is kept between calls.
 */
#include "utility/math/FloatExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Racer {

namespace Utility::Math {

float Abs(float n) {
    return std::fabs(n);
}
float Sqrt(float n) {
    return std::sqrt(n);
}
float Ln(float n) {
    return std::log(n);
}
float Log(float n) {
    return static_cast<float>(std::log10(static_cast<double>(n)));
}
float Pow(float n, float p) {
    return std::pow(n, p);
}
float Sign(float n) {
    return n >= 0 ? 1.0f : -1.0f;
}
// A NaN n yields b, because the comparison fails; AtMost likewise yields t.
float AtLeast(float n, float b) {
    return n > b ? n : b;
}
float AtMost(float n, float t) {
    return n < t ? n : t;
}

float Rem(float n, float a) {
    const float r = n - std::floor(n / a) * a;
    // Float rounding can put r on or past the end: with a = 5, n = -1e-9 gives 5 itself, so
    // callers must not assume a result below a.
    return Clamp(r, 0.0f, a);
}

namespace {
// Casting a NaN or out-of-range double to int is undefined, so those cases are settled before the
// cast; NaN becomes 0.
std::int32_t Saturate32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t Round(float n) {
    const double x = n;
    double f = std::floor(x);
    const double frac = x - f;  // exact for a float
    // 2.5 floors to 2, which is even, and stays; 3.5 goes up to 4; -2.5 floors to -3, which is
    // odd, and goes up to -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    return Saturate32(f);
}

// For n = 37 and multi = 5, the quotient 7.4 rounds to 7 and the result is 35. A multi of 0 gives
// 0.
std::int32_t RoundTo(float n, std::int32_t multi) {
    // The product can leave the int range even when the quotient fits; it saturates too.
    return Saturate32(static_cast<double>(multi) * static_cast<double>(Round(n / static_cast<float>(multi))));
}
std::int32_t Floor(float n) {
    return Saturate32(std::floor(static_cast<double>(n)));
}
std::int32_t Ceil(float n) {
    return Saturate32(std::ceil(static_cast<double>(n)));
}

std::string FormatNumber(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinite" : "-Infinite";
    const bool negative = value < 0;
    double scaled = std::fabs(value) * std::pow(10.0, decimals);
    // Half away from zero: a float scaled by at most 100 is exact in a double, so the tie
    // test below is exact.
    const double whole = std::floor(scaled);
    scaled = scaled - whole >= 0.5 ? whole + 1 : whole;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // Pads so that one integer digit remains: 0.05 with two decimals scales to "5", becomes "005"
    // and prints as "0.05".
    if (decimals > 0 && digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    const size_t intLen = digits.size() - static_cast<size_t>(decimals);
    std::string out;
    // Tested after rounding, so -0.001 with two decimals prints "0.00" without a minus.
    if (negative && scaled != 0) out += '-';
    for (size_t i = 0; i < intLen; ++i) {
        if (i > 0 && (intLen - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    if (decimals > 0) {
        out += '.';
        out.append(digits, intLen, std::string::npos);
    }
    return out;
}

std::string ToText(float n) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    // to_chars writes no terminator, so the end pointer has to bound the string.
    return std::string(buf, res.ptr);
}

namespace {
// The first k with a < 1000^(k+1), k <= count - 2; -1 when none fits.
int UnitIndex(float a, size_t count) {
    if (count < 2) return -1;
    for (int k = 0; k <= static_cast<int>(count) - 2; ++k)
        if (a < static_cast<float>(std::pow(1000.0, k + 1))) return k;
    return -1;
}
}  // namespace

std::string WithUnits(float n, std::span<const std::string> units, bool dec) {
    if (std::isinf(n) && n > 0) return "Infinite";
    const float a = std::fabs(n);
    const std::string sign = n < 0 ? "-" : "";
    if (a < 1) return sign + FormatNumber(a, 2);
    if (a >= 1000) {
        // For 1500, k is 1, giving "1.50" plus units[1] when dec is set. Without a fitting unit
        // the grouped digits below are used.
        if (const int k = UnitIndex(a, units.size()); k >= 0) {
            const float mantissa = a / static_cast<float>(std::pow(1000.0, k));
            return sign + FormatNumber(mantissa, dec ? 2 : 0) + units[static_cast<size_t>(k)];
        }
    }
    return sign + FormatNumber(a, 0);
}

std::string Scientific(float n, bool dec) {
    if (std::isinf(n) && n > 0) return "Infinite";
    const double a = std::fabs(static_cast<double>(n));
    const std::string sign = n < 0 ? "-" : "";
    // The negated test also sends NaN this way. The empty unit list rules out a suffix.
    if (!(a >= 1e6)) return WithUnits(n, {}, dec);
    int e = static_cast<int>(std::floor(std::log10(a)));
    double mantissa = a / std::pow(10.0, e);
    // Rounding the mantissa may carry it to 10 ("9.999e6" with two decimals is "1.00e7").
    const double scale = dec ? 100.0 : 1.0;
    // Without decimals, 9.6e6 rounds to 10, so the mantissa becomes 0.96 and the text "1e7".
    if (std::round(mantissa * scale) / scale >= 10.0) {
        mantissa /= 10.0;
        ++e;
    }
    return sign + FormatNumber(mantissa, dec ? 2 : 0) + "e" + std::to_string(e);
}

namespace {
bool InFloatRange(double n) {
    // NaN counts as in range, so the float overloads write it.
    return std::isnan(n) || std::fabs(n) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

std::string WithUnits(double n, std::span<const std::string> units, bool dec) {
    if (InFloatRange(n)) return WithUnits(static_cast<float>(n), units, dec);
    if (std::isinf(n) && n > 0) return "Infinite";
    const double a = std::fabs(n);
    const std::string sign = n < 0 ? "-" : "";
    // 4e38 stops at k = 12 and prints 400 with units[12], which takes a list of at least 14
    // entries.
    for (int k = 0; units.size() >= 2 && k <= static_cast<int>(units.size()) - 2; ++k)
        if (a < std::pow(1000.0, k + 1))
            return sign + FormatNumber(a / std::pow(1000.0, k), dec ? 2 : 0) + units[static_cast<size_t>(k)];
    return sign + FormatNumber(a, 0);
}

std::string Scientific(double n, bool dec) {
    if (InFloatRange(n)) return Scientific(static_cast<float>(n), dec);
    if (std::isinf(n) && n > 0) return "Infinite";
    const double a = std::fabs(n);
    int e = static_cast<int>(std::floor(std::log10(a)));
    double mantissa = a / std::pow(10.0, e);
    const double scale = dec ? 100.0 : 1.0;
    if (std::round(mantissa * scale) / scale >= 10.0) {
        mantissa /= 10.0;
        ++e;
    }
    return std::string(n < 0 ? "-" : "") + FormatNumber(mantissa, dec ? 2 : 0) + "e" + std::to_string(e);
}

std::string WithUnits(std::int32_t n, std::span<const std::string> units) {
    // The magnitude is taken in double because negating the smallest int32 would overflow.
    const float a = static_cast<float>(std::fabs(static_cast<double>(n)));
    const std::string sign = n < 0 ? "-" : "";
    if (a <= 0) return sign + FormatNumber(a, 1);
    if (a >= 1000) {
        if (const int k = UnitIndex(a, units.size()); k >= 0) {
            const float mantissa = a / static_cast<float>(std::pow(1000.0, k));
            return sign + FormatNumber(mantissa, 2) + units[static_cast<size_t>(k)];
        }
    }
    return sign + FormatNumber(a, 0);
}

}  // namespace Utility::Math

}  // namespace Racer
