/*
 * Checks wrapping, membership and clamping of values against a band with two ends, plus the
 * inverse of a quaternion.
 */
#include <gtest/gtest.h>

#include "utility/math/Band.h"
#include "utility/math/QuaternionExtensions.h"

using namespace Racer;

namespace M = Utility::Math;

namespace {

// The value wraps by the band's width from low: 7 is 5 above 2, and 5 mod 4 = 1 gives 3. For the
// reversed band {6, 2}, 5 is 1 below 6 and comes back as 6 + 3 = 9.
TEST(BandTest, RepeatWrapsIntoTheBand) {
    struct Case {
        M::Band band;
        float value, want;
    };
    const Case cases[] = {
        {{2, 6}, 7, 3},
        {{2, 6}, 1, 5},
        {{2, 6}, 6, 2},
        {{2, 6}, 2, 2},
        {{2, 6}, -10, 2},
        {{2, 6}, 4.5f, 4.5f},
        // Reversed ends wrap by the range upwards from low.
        {{6, 2}, 7, 7},
        {{6, 2}, 5, 9},
        // A band of no width has one place to wrap to.
        {{3, 3}, 10, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(M::Repeat(c.value, c.band), c.want) << c.band.ToString() << " " << c.value;
}

TEST(BandTest, WithinExcludesTheUpperEnd) {
    const M::Band b(2, 6);
    EXPECT_TRUE(M::IsWithin(2, b));
    EXPECT_TRUE(M::IsWithin(5.999f, b));
    EXPECT_FALSE(M::IsWithin(6, b));
    EXPECT_FALSE(M::IsWithin(1.999f, b));
}

TEST(BandTest, ClampRangeEmptyAndText) {
    const M::Band b(2, 6);
    EXPECT_EQ(b.Clamp(1), 2);
    // Clamp can return the upper end, although IsWithin rejects that same value.
    EXPECT_EQ(b.Clamp(7), 6);
    EXPECT_EQ(b.Clamp(3.5f), 3.5f);
    EXPECT_EQ(M::Band(6, 2).range(), 4);
    EXPECT_EQ(M::Band::empty(), M::Band(0, 0));
    EXPECT_EQ(M::Band(0.5f, 12).ToString(), "[Band: 0.5 > 12]");
}

TEST(BandTest, InvertUndoesARotation) {
    const auto q = Platform::Math3D::Euler(10, 20, 30);
    // A rotation times its inverse is the identity, with w = 1 and the rest 0.
    const auto id = q * M::Invert(q);
    EXPECT_NEAR(id.w, 1, 1e-6);
    EXPECT_NEAR(id.x, 0, 1e-6);
}

}  // namespace
