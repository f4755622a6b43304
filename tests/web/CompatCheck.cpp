// The number texts of platform/runtime/Compat.h as the browser build compiles them (libc++ 13,
// no floating-point to_chars there): the texts libstdc++'s std::to_chars gives on the desktop,
// and a bit-exact read back of random floats. Built by the browser build and run under node by
// `make web-test`; prints "N passed, N failed".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/runtime/Compat.h"

namespace {
int passed = 0, failed = 0;

template <class T>
void Expect(T v, const char* text) {
    char buf[64];
    const std::string got(buf, Platform::Compat::ToChars(buf, buf + sizeof buf, v));
    if (got == text) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL %.17g: \"%s\", expected \"%s\"\n", static_cast<double>(v), got.c_str(), text);
    }
}

// xorshift32, seeded: the same patterns every run.
std::uint32_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
}  // namespace

int main() {
    // What std::to_chars answers for these with libstdc++ 12 (the desktop build).
    Expect(0.1f, "0.1");
    Expect(123456792.f, "123456792");
    Expect(1e10f, "1e+10");
    Expect(1.5e10f, "1.5e+10");
    Expect(3.4028235e38f, "3.4028235e+38");
    Expect(1e-45f, "1e-45");
    Expect(1e-4f, "1e-04");
    Expect(1e-5f, "1e-05");
    Expect(16777216.f, "16777216");
    Expect(42.5f, "42.5");
    Expect(-0.0f, "-0");
    Expect(0.3f, "0.3");
    Expect(1e21f, "1e+21");
    Expect(1234567.f, "1234567");
    Expect(2.5e-7f, "2.5e-07");
    Expect(100.f, "100");
    Expect(0.1, "0.1");
    Expect(1.0 / 3, "0.3333333333333333");
    Expect(1e22, "1e+22");
    Expect(5e-324, "5e-324");
    Expect(1.7976931348623157e308, "1.7976931348623157e+308");
    Expect(123456789012345678.0, "123456789012345680");

    std::uint32_t seed = 2463534242u;
    int roundTrips = 0, wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = Next(seed);
        const float v = Platform::Compat::BitCast<float>(bits);
        if (!std::isfinite(v)) continue;
        char buf[64];
        char* end = Platform::Compat::ToChars(buf, buf + sizeof buf, v);
        float back = 0;
        const auto r = Platform::Compat::FromChars(buf, end, back);
        ++roundTrips;
        if (r.ec != std::errc() || r.ptr != end || Platform::Compat::BitCast<std::uint32_t>(back) != bits) {
            if (++wrong <= 5)
                std::printf("FAIL round trip of bits %08x: \"%.*s\"\n", bits, static_cast<int>(end - buf), buf);
        }
    }
    if (wrong == 0)
        ++passed;
    else
        ++failed;
    std::printf("compat: %d floats read back bit-exactly, %d did not\n", roundTrips - wrong, wrong);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
