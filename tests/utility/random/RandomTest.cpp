/*
 * Tests the random helpers in two ways. The FromDraw functions and WeightedIndex take the draw as
 * an argument, so boundaries can be hit exactly. Pick and Randomly use the shared generator, which
 * the fixture seeds before each test to keep runs repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "utility/random/RandomExtensions.h"
#include "utility/random/Randomly.h"

using namespace Racer;

namespace R = Utility::Random;
using R::Randomly;

namespace {

enum class Kind { A, B, C };

}  // namespace

// C++ cannot list an enum's members, so Randomly::Enum needs this table, and a value left out
// could not be picked. The anonymous namespace is closed around it because a specialisation must
// stand in a scope that encloses its template.
template <>
struct Utility::Random::EnumValues<Kind> {
    static constexpr std::array values{Kind::A, Kind::B, Kind::C};
};

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::Random::InitState(1234);
    }
};

// The draw is scaled by the width and rounded: 0.25 * 2 = 0.5 goes to 0, 0.75 * 2 = 1.5 goes to 2.
// The width ignores the order of the ends, so 5 and 1 reach 5 + 4 = 9.
TEST_F(RandomTest, IntBetweenRoundsHalvesToEven) {
    struct Case {
        float v;
        int want;
    };
    const Case cases[] = {{0, 0}, {0.25f, 0}, {0.2500001f, 1}, {0.5f, 1}, {0.7499999f, 1}, {0.75f, 2}, {1, 2}};
    for (const Case& c : cases) EXPECT_EQ(R::FromDraw::Between(0, 2, c.v), c.want) << c.v;
    // Reversed ends count up from min.
    EXPECT_EQ(R::FromDraw::Between(5, 1, 1.0f), 9);
}

TEST_F(RandomTest, FloatBetweenCountsUpFromMin) {
    EXPECT_FLOAT_EQ(R::FromDraw::Between(5.0f, 1.0f, 0), 5);
    EXPECT_FLOAT_EQ(R::FromDraw::Between(5.0f, 1.0f, 1), 9);
    for (int i = 0; i < 200; ++i) {
        const float x = Randomly::Between(5.0f, 1.0f);
        ASSERT_GE(x, 5);
        ASSERT_LE(x, 9);
    }
}

TEST_F(RandomTest, ChanceAndNormalShapes) {
    // The draw may equal the probability, so a chance of 0 still succeeds on a draw of exactly 0.
    EXPECT_TRUE(R::FromDraw::Chance(0, 0));
    EXPECT_FALSE(R::FromDraw::Chance(0, 1e-7f));
    EXPECT_TRUE(R::FromDraw::Chance(1, 1));
    EXPECT_TRUE(R::FromDraw::Chance(7, 1));  // clamped to 1
    EXPECT_FALSE(R::FromDraw::Chance(-1, 0.5f));
    EXPECT_FLOAT_EQ(R::FromDraw::Normal(0), 1);
    EXPECT_NEAR(R::FromDraw::Normal(1), 0.00187f, 1e-5f);
}

TEST_F(RandomTest, WeightedIndexBoundariesGoForward) {
    const std::vector<float> w = {0.8f, 0.2f};
    EXPECT_EQ(R::WeightedIndex(2, w, 0), 0);
    EXPECT_EQ(R::WeightedIndex(2, w, 0.7999f), 0);
    EXPECT_EQ(R::WeightedIndex(2, w, 0.8f), 1);
    EXPECT_EQ(R::WeightedIndex(2, w, 0.99f), 1);
    // Weight zero is never picked; unnormalised weights scale the draw.
    const std::vector<float> z = {0, 2, 0, 2};
    EXPECT_EQ(R::WeightedIndex(4, z, 0), 1);
    EXPECT_EQ(R::WeightedIndex(4, z, 0.5f), 3);
}

TEST_F(RandomTest, WeightedIndexRunningOutLogsAndFails) {
    Platform::LogCapture log;
    const std::vector<float> w = {0.5f, 0.5f};
    // Since boundaries go forward, a draw of exactly 1 passes the last item too. That is reported
    // as an error instead of returning an index past the end.
    EXPECT_THROW(R::WeightedIndex(2, w, 1.0f), R::PickError);
    EXPECT_TRUE(log.ContainsExactly("InconsistencyError: 1/1 -> 2/1"));
    log.Clear();
    const std::vector<float> negative = {-1, -1};
    EXPECT_THROW(R::WeightedIndex(2, negative, 0.5f), R::PickError);
    EXPECT_TRUE(log.ContainsExactly("InconsistencyError: -1/0 -> 0/1"));
}

TEST_F(RandomTest, MismatchedPairsFailWithoutDrawing) {
    const std::vector<std::string> three = {"a", "b", "c"};
    const std::vector<float> two = {1, 1};
    try {
        R::Pick(three, two);
        FAIL() << "no failure";
    } catch (const R::PickError& e) {
        EXPECT_STREQ(e.what(), "unmatched item/frequency pairs.");
    }
    EXPECT_THROW(R::Pick(std::vector<int>{}, std::vector<float>{}), R::PickError);
    // The generator was not touched.
    const float next = Platform::Random::value();
    Platform::Random::InitState(1234);
    EXPECT_EQ(Platform::Random::value(), next);
}

TEST_F(RandomTest, UniformPickOfEmptyGivesDefaultWithoutDrawing) {
    // A uniform pick from nothing returns a default-constructed item, unlike the weighted pick,
    // which throws on empty input.
    EXPECT_EQ(R::Pick(std::vector<std::string>{}), "");
    const float next = Platform::Random::value();
    Platform::Random::InitState(1234);
    EXPECT_EQ(Platform::Random::value(), next);
}

TEST_F(RandomTest, PicksReachEveryItem) {
    const std::vector<std::string> items = {"a", "b", "c"};
    const std::vector<float> w = {1, 0, 1};
    std::map<std::string, int> uniform, weighted;
    std::map<Kind, int> kinds;
    for (int i = 0; i < 600; ++i) {
        ++uniform[R::Pick(items)];
        ++weighted[R::Pick(items, w)];
        ++kinds[Randomly::Enum<Kind>()];
    }
    EXPECT_EQ(uniform.size(), 3u);
    // count is used because operator[] would insert "b" and spoil the size check that follows.
    EXPECT_EQ(weighted.count("b"), 0u);
    EXPECT_EQ(weighted.size(), 2u);
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(RandomTest, PointInsideStaysInTheBox) {
    // A local type with just min and max is enough for PointInside. Its z ends are equal, so that
    // axis must give exactly 3 for each draw.
    struct Box {
        Platform::Vector3 min, max;
    };
    const Box b{{-1, 2, 3}, {1, 4, 3}};
    for (int i = 0; i < 100; ++i) {
        const auto p = Randomly::PointInside(b);
        ASSERT_GE(p.x, -1);
        ASSERT_LE(p.x, 1);
        ASSERT_GE(p.y, 2);
        ASSERT_LE(p.y, 4);
        ASSERT_EQ(p.z, 3);
    }
}

}  // namespace
