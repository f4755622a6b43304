/*
 * Pins down the exact results of the numeric helpers: rounding, sign, remainder, clamping,
 * logarithms and the texts made from amounts. Most tests walk a table of input and wanted result
 * and stream the input, so a failure names its row. Two rounding rules live side by side: Round
 * sends halves to the even neighbour, while FormatNumber sends them away from zero. The unit tests
 * share one suffix table, kUnits, and cover float, double and integer amounts against it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "utility/math/FloatExtensions.h"
#include "utility/math/IntExtensions.h"

using namespace Racer;

namespace M = Utility::Math;

namespace {

TEST(FloatExtensionsTest, RoundsHalvesToEven) {
    struct Case {
        float n;
        int want;
    };
    // 2.4999998f and 2.5000002f are the floats next to 2.5 on either side, so they must not be
    // taken for halves. At 8388609 floats are one apart, and adding 0.5 before flooring would give
    // 8388610. Values beyond int stop at its ends.
    const Case cases[] = {{2.5f, 2},           {3.5f, 4},
                          {-2.5f, -2},         {-0.5f, 0},
                          {0.5f, 0},           {1.5f, 2},
                          {-1.5f, -2},         {2.4999998f, 2},
                          {2.5000002f, 3},     {-3.7f, -4},
                          {0.0f, 0},           {8388609.0f, 8388609},
                          {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(M::Round(c.n), c.want) << c.n;
}

TEST(FloatExtensionsTest, RoundToFloorCeil) {
    struct Case {
        float n;
        int multi;
        int want;
    };
    // The quotient is rounded first, halves to even, then multiplied back: 7.5 / 5 = 1.5 becomes 2
    // and gives 10. For 3e9 to 2 the quotient 1.5e9 still fits an int and only the product
    // overflows, while for 1e20 to 3 the quotient is already too large.
    const Case cases[] = {
        {7, 5, 5},
        {7.5f, 5, 10},
        {12.5f, 5, 10},  // 2.5 -> 2
        {-7.5f, 5, -10},
        {95, 90, 90},
        {135, 90, 180},
        // Past the int range the multiple saturates like Round itself.
        {3e9f, 2, 2147483647},
        {-3e9f, 2, -2147483647 - 1},
        {1e20f, 3, 2147483647},
        {3e9f, -2, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(M::RoundTo(c.n, c.multi), c.want) << c.n << " to " << c.multi;
    EXPECT_EQ(M::Floor(-0.5f), -1);
    EXPECT_EQ(M::Ceil(-0.5f), 0);
    EXPECT_EQ(M::Ceil(1.01f), 2);
}

TEST(FloatExtensionsTest, SignAndRemainder) {
    // Zero counts as positive for floats but has sign 0 for ints, so changing an argument's type
    // changes the answer.
    EXPECT_EQ(M::Sign(0.0f), 1.0f);
    EXPECT_EQ(M::Sign(-0.001f), -1.0f);
    EXPECT_EQ(M::Sign(0), 0);
    EXPECT_EQ(M::Sign(-7), -1);
    struct Case {
        float n, a, want;
    };
    // The remainder takes values from 0 up to the divisor, unlike std::fmod, which keeps the sign
    // of n: -1 rem 4 is 3, not -1.
    const Case rem[] = {{-1, 4, 3}, {5, 4, 1}, {8, 4, 0}, {-4, 4, 0}, {-0.5f, 2, 1.5f}, {3.25f, 1, 0.25f}};
    for (const Case& c : rem) EXPECT_FLOAT_EQ(M::Rem(c.n, c.a), c.want) << c.n << " rem " << c.a;
}

TEST(FloatExtensionsTest, ClampIsUncheckedForFloatsAndCheckedForInts) {
    EXPECT_EQ(M::Clamp(5.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(M::Clamp(0.0f, 1.0f, 3.0f), 1.0f);
    // Reversed ends: the lower test wins.
    EXPECT_EQ(M::Clamp(2.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_EQ(M::Clamp(5, 1, 3), 3);
    // Reversed ends are an error for ints, where the float overload above quietly returns 3.
    EXPECT_THROW(M::Clamp(2, 3, 1), std::invalid_argument);
    EXPECT_EQ(M::Saturate(1.5f), 1.0f);
    EXPECT_EQ(M::Saturate(-1.0f), 0.0f);
    EXPECT_EQ(M::AtLeast(2.0f, 3.0f), 3.0f);
    EXPECT_EQ(M::AtMost(2, 1), 1);
}

TEST(FloatExtensionsTest, LogarithmsAndPowers) {
    // Log is base ten and Ln is the natural logarithm.
    EXPECT_FLOAT_EQ(M::Log(1000.0f), 3.0f);
    EXPECT_FLOAT_EQ(M::Log(1000), 3.0f);
    EXPECT_FLOAT_EQ(M::Ln(std::exp(2.0f)), 2.0f);
    EXPECT_FLOAT_EQ(M::Pow(2, 0.5f), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(M::Mul(3, 0.5f), 1.5f);
    // The magnitude of the smallest int, 2147483648, has no int32 value, hence the exception.
    EXPECT_THROW(M::Abs(std::numeric_limits<std::int32_t>::min()), std::overflow_error);
}

TEST(FloatExtensionsTest, NumberFormatGroupsAndRoundsHalvesAway) {
    struct Case {
        double v;
        int decimals;
        const char* want;
    };
    // 0.125 and 2.5 are exact in binary, so they are true halves and show the rule: 0.13 and 3,
    // where Round gives 2 for 2.5. Rounding comes before grouping, so 999.6 gains a separator as
    // 1,000.
    const Case cases[] = {
        {0.5, 2, "0.50"},
        {0.0, 1, "0.0"},
        {1234567.0, 0, "1,234,567"},
        {999.6, 0, "1,000"},
        {0.125, 2, "0.13"},
        {2.5, 0, "3"},
        {1.5, 0, "2"},
        {999.999f, 2, "1,000.00"},
        {100.0, 0, "100"},
        {123456.0, 2, "123,456.00"},
        {0.004, 2, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(M::FormatNumber(c.v, c.decimals), c.want) << c.v;
}

// The index is the power of a thousand: "K" is 1, "aa" is 5 for 1e15, "an" is 18 for 1e54. The
// order therefore matters, and the last entry is never printed.
const std::array<std::string, 20> kUnits = {"",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae",
                                            "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};

TEST(FloatExtensionsTest, WithUnitsExamples) {
    struct Case {
        float n;
        bool dec;
        const char* want;
    };
    // The unit is chosen before the mantissa is rounded, which is why 999.6 stays "1,000" and does
    // not turn into "1.00K". From 1000 up, dec picks two decimals or none: 1500 is 1.5K, printed
    // as 1.50K or, with the half going away from zero, 2K.
    const Case cases[] = {
        {0.5f, true, "0.50"},
        {0.25f, false, "0.25"},  // below 1 always has two decimals
        {250, true, "250"},
        {5.5f, true, "6"},  // 1..1000: no decimals whatever dec says
        {999.6f, true, "1,000"},
        {1234.5f, true, "1.23K"},
        {1234.5f, false, "1K"},
        {1500, false, "2K"},
        {2500000, true, "2.50M"},
        {-1500, true, "-1.50K"},
        {-0.5f, true, "-0.50"},
        {1000, true, "1.00K"},
        {999999, true, "1,000.00K"},  // the mantissa rounds up inside its unit
        {1e12f, true, "1.00T"},
        {3e15f, false, "3aa"},
        {std::numeric_limits<float>::infinity(), true, "Infinite"},
        {std::numeric_limits<float>::max(), true, "340.28ah"},
    };
    for (const Case& c : cases) EXPECT_EQ(M::WithUnits(c.n, kUnits, c.dec), c.want) << c.n;
}

TEST(FloatExtensionsTest, WithUnitsBeyondTheTablePrintsInFull) {
    // The last suffix of a table only marks its end: with {"", "K"} nothing is scaled.
    const std::array<std::string, 2> two = {"", "K"};
    EXPECT_EQ(M::WithUnits(2500000.0f, two, true), "2,500,000");
    EXPECT_EQ(M::WithUnits(2500.0f, two, true), "2,500");
    const std::array<std::string, 3> three = {"", "K", "M"};
    EXPECT_EQ(M::WithUnits(2500.0f, three, true), "2.50K");
    EXPECT_EQ(M::WithUnits(2500000.0f, three, false), "2,500,000");
    // A table of one unit cannot scale at all.
    const std::array<std::string, 1> one = {""};
    EXPECT_EQ(M::WithUnits(2500.0f, one, true), "2,500");
}

TEST(FloatExtensionsTest, DoubleAmountsPrintAsTheDesignsFloatsAndGoOnBeyondThem) {
    // Money is a double; within the float range its text is the float's, digit for digit.
    for (const double n : {0.25, 5.5, 999.6, 1234.5, 16777217.0, 100000001.0, 1e12, 3.4e38, -1500.0})
        for (const bool dec : {true, false}) {
            // 16777217 and 100000001 have no exact float, so these rows would show a double path
            // that printed digits the float has lost.
            EXPECT_EQ(M::WithUnits(n, kUnits, dec), M::WithUnits(static_cast<float>(n), kUnits, dec)) << n;
            EXPECT_EQ(M::Scientific(n, dec), M::Scientific(static_cast<float>(n), dec)) << n;
        }
    // Beyond it the same rules go on instead of "Infinite".
    struct Case {
        double n;
        bool dec;
        const char* want;
    };
    const Case cases[] = {
        {1e40, true, "10.00ai"},
        {5e56, false, "500an"},
        {-1e45, true, "-1.00ak"},
        {std::numeric_limits<double>::infinity(), true, "Infinite"},
    };
    for (const Case& c : cases) EXPECT_EQ(M::WithUnits(c.n, kUnits, c.dec), c.want) << c.n;
    EXPECT_EQ(M::Scientific(1e300, true), "1.00e300");
    // Past the table, in full with digit grouping (the digits of the nearest double).
    const std::string full = M::WithUnits(2e57, kUnits, true);
    // rfind from position 0 is a prefix test. Only the leading digits are compared, since the
    // later ones belong to the nearest double and are not all zeros.
    EXPECT_EQ(full.rfind("2,000,000,000,000,000,", 0), 0u) << full;
    // 2e57 has 58 digits, and a comma before each of the 19 full groups of three after the first
    // digit.
    EXPECT_EQ(full.size(), 58u + 19u) << full;
}

TEST(FloatExtensionsTest, WithUnitsOfIntegers) {
    EXPECT_EQ(M::WithUnits(0, kUnits), "0.0");
    EXPECT_EQ(M::WithUnits(999, kUnits), "999");
    EXPECT_EQ(M::WithUnits(1500, kUnits), "1.50K");
    EXPECT_EQ(M::WithUnits(-2000000, kUnits), "-2.00M");
    // The smallest int cannot be negated within int32, so this row guards the way the sign is
    // split off.
    EXPECT_EQ(M::WithUnits(std::numeric_limits<std::int32_t>::min(), kUnits), "-2.15B");
}

}  // namespace
