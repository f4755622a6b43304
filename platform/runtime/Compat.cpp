/*
 * Turns floating-point numbers into their shortest exact text and back using only the C library,
 * and picks between that and the standard functions at compile time. Writing tries rising digit
 * counts until the text reads back equal, then keeps the shorter of two layouts. Reading first
 * finds where the number ends by hand, then lets strtof convert just that part.
 */
#include "platform/runtime/Compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Platform::Compat {
namespace {

// Parses in the type being printed: a float's short text read as a double would rarely equal the
// widened float, and the search would run too long.
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Shortest digits first (printf's %e rounds correctly, so the first precision whose text reads
// back as v holds the shortest digits nearest to v), then laid out as to_chars does.
template <class T>
char* Shortest(char* first, char* last, T v) {
    std::string out;
    if (std::isnan(v)) {
        out = std::signbit(v) ? "-nan" : "nan";
    } else if (std::isinf(v)) {
        out = v < 0 ? "-inf" : "inf";
    } else if (v == 0) {
        out = std::signbit(v) ? "-0" : "0";
    } else {
        // 9 significant digits tell any two floats apart and 17 any two doubles, so the last try
        // reads back exactly.
        constexpr int maxDigits = std::is_same_v<T, float> ? 9 : 17;
        char buf[64];
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
            if (ReadBack<T>(buf) == v) break;
        }
        // buf: [-]d[.ddd]e(+|-)XX
        const std::string s(buf);
        const bool negative = s[0] == '-';
        const size_t e = s.find('e');
        std::string digitsText;
        for (size_t i = negative ? 1 : 0; i < e; ++i)
            if (s[i] != '.') digitsText += s[i];
        // Skips the 'e'; atoi takes the sign and leading zeros, so "e-05" gives -5.
        const int exponent = std::atoi(s.c_str() + e + 1);
        const int n = static_cast<int>(digitsText.size());

        std::string scientific = digitsText.substr(0, 1);
        if (n > 1) scientific += "." + digitsText.substr(1);
        const int absExp = exponent < 0 ? -exponent : exponent;
        scientific += std::string("e") + (exponent < 0 ? "-" : "+") + (absExp < 10 ? "0" : "") + std::to_string(absExp);

        std::string fixed;
        if (exponent >= n - 1) {
            // A whole number: its exact digits, as printf's %f gives them (as long as the shortest).
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(v)));
            // For 2^30 as a float the digits are 10737418 with exponent 9, yet this gives
            // 1073741824, not zero padding. A huge double is cut at 63 characters, still longer
            // than its scientific form, so the cut text is not chosen.
            fixed = buf;
        } else if (exponent >= 0) {
            // 12.5 has digits 125 and exponent 1, so two digits go before the point.
            fixed = digitsText.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                    digitsText.substr(static_cast<size_t>(exponent + 1));
        } else {
            // 0.05 has digit 5 and exponent -2, so one zero follows the point.
            fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digitsText;
        }
        // 10000 ties with 1e+04 at five characters and stays fixed; 100000 becomes 1e+05.
        out = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
    }
    // Nothing is written when the text is too long. An exact fit also returns `last`, so callers
    // need a spare byte to tell the two apart.
    if (out.size() > static_cast<size_t>(last - first)) return last;
    std::memcpy(first, out.data(), out.size());
    return first + out.size();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Setting bit 0x20 lowers an ASCII capital, so `word` must be given in lower case.
bool SameLetters(const char* p, const char* end, const char* word) {
    for (; *word; ++p, ++word)
        if (p == end || (*p | 0x20) != *word) return false;
    return true;
}

}  // namespace

char* ShortestText(char* first, char* last, float v) {
    return Shortest(first, last, v);
}
char* ShortestText(char* first, char* last, double v) {
    return Shortest(first, last, v);
}

std::from_chars_result ReadFloat(const char* first, const char* last, float& v) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    // The longest prefix in the general format: digits [. digits] [e [sign] digits].
    const char* start = p;
    if (SameLetters(p, last, "infinity") || SameLetters(p, last, "inf")) {
        // The longer word is tested first, otherwise "infinity" would stop after three letters.
        const char* end = p + (SameLetters(p, last, "infinity") ? 8 : 3);
        v = negative ? -INFINITY : INFINITY;
        return {end, std::errc()};
    }
    if (SameLetters(p, last, "nan")) {
        v = negative ? -NAN : NAN;
        return {p + 3, std::errc()};
    }
    int mantissaDigits = 0;
    while (p != last && IsDigit(*p)) ++p, ++mantissaDigits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++mantissaDigits;
    }
    // "-", "." and empty input end here with v untouched; "5." and ".5" pass.
    if (mantissaDigits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // An exponent counts only with a digit: "1e+" reads as 1 and the result points at the 'e'.
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    // strtof needs a terminating zero, which the caller's range may not have, and the copy keeps
    // it from reading past p.
    const std::string text = (negative ? "-" : "") + std::string(start, p);
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // mislead the check below.
    errno = 0;
    const float parsed = std::strtof(text.c_str(), nullptr);
    // Out of range is beyond the largest float or below the smallest subnormal, as from_chars
    // has it; strtof also flags a subnormal result, which is a value.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {p, std::errc::result_out_of_range};
    v = parsed;
    return {p, std::errc()};
}

#if defined(__cpp_lib_to_chars)
// The error code is dropped, so failure shows only as a returned `last`.
char* ToChars(char* first, char* last, float v) {
    return std::to_chars(first, last, v).ptr;
}
char* ToChars(char* first, char* last, double v) {
    return std::to_chars(first, last, v).ptr;
}
std::from_chars_result FromChars(const char* first, const char* last, float& v) {
    return std::from_chars(first, last, v);
}
#else
char* ToChars(char* first, char* last, float v) {
    return ShortestText(first, last, v);
}
char* ToChars(char* first, char* last, double v) {
    return ShortestText(first, last, v);
}
std::from_chars_result FromChars(const char* first, const char* last, float& v) {
    return ReadFloat(first, last, v);
}
#endif

}  // namespace Platform::Compat
