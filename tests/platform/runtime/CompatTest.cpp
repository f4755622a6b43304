// The plain number texts that stand in for std::to_chars / std::from_chars where the C++ library
// lacks them (the browser build's): compared here with the standard ones, which this library
// has. A save written by one build is read by the other, so the texts must be the same and must
// read back to the same bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/Compat.h"
#include "platform/runtime/Random.h"

using namespace Platform;

namespace {

template <class T>
std::string Plain(T v) {
    char buf[64];
    return std::string(buf, Compat::ShortestText(buf, buf + sizeof buf, v));
}
template <class T>
std::string Standard(T v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Edges of the formats: powers of ten where fixed and scientific trade places, the smallest
// and largest values, subnormals, negative zero, values whose shortest digits are many.
const float kFloatCases[] = {
    0.0f,          -0.0f,           1.0f,     -1.0f,      0.1f,   0.2f,       0.3f,       1e-4f,
    1e-5f,         1e-6f,           123456.f, 1234567.f,  1e7f,   1e10f,      1.5e10f,    123456789.f,
    3.4028235e38f, 1.17549435e-38f, 1e-45f,   1.4e-45f,   3e-39f, 16777216.f, 16777217.f, 0.333333343f,
    2.5f,          100.f,           1000.f,   12345.678f, 42.5f,  40.f,       1e21f,      1e-7f};
const double kDoubleCases[] = {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1.0 / 3,
                               1e21,
                               1e22,
                               1e-7,
                               123456789012345678.0,
                               2.2250738585072014e-308,
                               4.9e-324,
                               1.7976931348623157e308,
                               5e-324,
                               9007199254740993.0,
                               0.30000000000000004,
                               100.0,
                               1e15,
                               1e16};

TEST(CompatNumberText, FloatTextsMatchTheStandardOnes) {
    for (float v : kFloatCases) EXPECT_EQ(Plain(v), Standard(v)) << "float " << v;
    for (float v : kFloatCases) EXPECT_EQ(Plain(-v), Standard(-v)) << "float " << -v;
}

TEST(CompatNumberText, DoubleTextsMatchTheStandardOnes) {
    for (double v : kDoubleCases) EXPECT_EQ(Plain(v), Standard(v)) << "double " << v;
    Random::InitState(7);
    for (int i = 0; i < 50000; ++i) {
        std::uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) bits = bits << 16 | static_cast<std::uint64_t>(Random::Range(0, 1 << 16));
        const double v = Compat::BitCast<double>(bits);
        if (std::isfinite(v)) {
            ASSERT_EQ(Plain(v), Standard(v)) << "bits " << bits;
        }
    }
}

// Random bit patterns over the whole range, seeded: every finite float's text matches and
// reads back to the same bits.
TEST(CompatNumberText, RandomFloatsRoundTripBitExactly) {
    Random::InitState(20240607);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(Random::Range(0, 1 << 16)) << 16 |
                                   static_cast<std::uint32_t>(Random::Range(0, 1 << 16));
        const float v = Compat::BitCast<float>(bits);
        if (!std::isfinite(v)) continue;
        const std::string text = Plain(v);
        ASSERT_EQ(text, Standard(v)) << "bits " << bits;
        float back = 0;
        const auto r = Compat::ReadFloat(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(Compat::BitCast<std::uint32_t>(back), bits) << text;
        ++compared;
    }
    EXPECT_GT(compared, 190000);
}

TEST(CompatNumberText, TooSmallBufferGivesItsEnd) {
    char buf[3];
    EXPECT_EQ(Compat::ShortestText(buf, buf + sizeof buf, 123456.f), buf + sizeof buf);
    EXPECT_EQ(Compat::ShortestText(buf, buf + sizeof buf, 12.f), buf + 2);
}

// The reader against std::from_chars: where it stops, what it rejects, what it reads.
TEST(CompatNumberText, ReadFloatStopsWhereFromCharsStops) {
    const char* cases[] = {
        "1",     "-1.5",  "0.1", "1e10",          "1E-3x",         "12abc", ".5",       "5.",  "1e",  "1e+",   "+1",
        " 1",    "",      "-",   "abc",           "inf",           "-INF",  "infinity", "nan", "NaN", "0x1p3", "1e400",
        "1e-50", "2e-45", "-0",  "3.40282347e38", "1.17549435e-38"};
    for (const char* c : cases) {
        const std::string s = c;
        float plain = -7, standard = -7;
        const auto a = Compat::ReadFloat(s.data(), s.data() + s.size(), plain);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(a.ec, b.ec) << '"' << s << '"';
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << s << '"';
        if (a.ec != std::errc()) continue;
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(plain)) << s;
        } else {
            EXPECT_EQ(Compat::BitCast<std::uint32_t>(plain), Compat::BitCast<std::uint32_t>(standard)) << s;
        }
    }
}

}  // namespace
