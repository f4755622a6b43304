/*
 * Checks the colour helpers: replacing one channel, reading and editing hue, saturation and value,
 * and the tolerance within which two colours count as the same.
 */
#include <gtest/gtest.h>

#include "utility/colors/ColorExtensions.h"

using namespace Racer;

namespace C = Utility::Colors;
using Platform::Color;

namespace {

TEST(ColorExtensionsTest, ChannelsAndHsvReads) {
    const Color c(1, 0.5f, 0, 0.25f);
    EXPECT_EQ(C::G(c, 1), Color(1, 1, 0, 0.25f));
    EXPECT_EQ(C::A(c, 1), Color(1, 0.5f, 0, 1));
    // Hue is a fraction of a full turn: this orange lies halfway between red at 0 and yellow at 60
    // degrees.
    EXPECT_FLOAT_EQ(C::H(c), 30.0f / 360.0f);
    EXPECT_FLOAT_EQ(C::S(c), 1);
    EXPECT_FLOAT_EQ(C::V(c), 1);
}

TEST(ColorExtensionsTest, HsvEditsComeBackOpaque) {
    const Color half(1, 0, 0, 0.5f);
    const Color green = C::H(half, 1.0f / 3.0f);
    EXPECT_TRUE(C::IsSameWith(green, Color(0, 1, 0, 1)));
    EXPECT_EQ(C::S(half, 0).a, 1);
    // High dynamic range: a value above 1 is kept.
    EXPECT_FLOAT_EQ(C::V(half, 2).r, 2);
}

TEST(ColorExtensionsTest, SamenessThresholds) {
    const Color c(0.2f, 0.4f, 0.6f, 1);
    EXPECT_TRUE(C::IsSameWith(c, Color(0.2f + 5e-6f, 0.4f, 0.6f, 1)));
    EXPECT_FALSE(C::IsSameWith(c, Color(0.2f + 2e-5f, 0.4f, 0.6f, 1)));
    EXPECT_TRUE(C::IsSameWith(Color(1, 0, 0, 1), Platform::Color32{255, 0, 0, 255}));
    EXPECT_TRUE(C::IsSameWith(Color(51 / 255.0f, 0, 0, 1), Platform::Color32{51, 0, 0, 255}));
    // 0.2001 would still round to byte 51, so the comparison with a Color32 is made on floats, not
    // on rounded bytes.
    EXPECT_FALSE(C::IsSameWith(Color(0.2f + 1e-4f, 0, 0, 1), Platform::Color32{51, 0, 0, 255}));
}

}  // namespace
