/*
 * Checks the value types that prices are made of: how a Cost is shown, ordered and compared, how a
 * Value becomes an int, and how a Price adds and removes. Cost comparisons read as balance on the
 * left and price on the right, which is why the order of operands matters once the units differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "economy/Cost.h"
#include "economy/Price.h"
#include "economy/Value.h"
#include "platform/json/Json.h"

using namespace Racer;

namespace {

// Amounts of zero or less read "Free", as do the Ads and Gratis costs. Halves round up in the
// short forms, so 2500000 gives $3M, and 999.6 becomes $1,000 rather than $1K.
TEST(CostTest, Text) {
    struct Case {
        Cost cost;
        const char* want;
    };
    const Case cases[] = {
        {Dollars(0), "Free"},        {Ads(1), "Free"},         {Cost::Gratis(), "Free"},
        {Dollars(-5), "Free"},       {Dollars(150), "$150"},   {Dollars(2000), "$2K"},
        {Dollars(1500), "$2K"},      {Dollars(0.5f), "$0.50"}, {Dollars(2500000.0f), "$3M"},
        {Dollars(999.6f), "$1,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cost.ToString(), c.want) << c.cost.value;
}

TEST(CostTest, SameUnitComparesValues) {
    EXPECT_TRUE(Dollars(50) < Dollars(60));
    EXPECT_TRUE(Dollars(5) == Dollars(5.0f));
    EXPECT_TRUE(Dollars(60) >= Dollars(60));
    EXPECT_FALSE(Dollars(60) > Dollars(60));
    EXPECT_EQ(Ads(2).CompareTo(Ads(1)), 1);
    EXPECT_EQ(Ads(1).CompareTo(Ads(1)), 0);
}

// Plain float comparison makes a NaN unequal even to itself. CompareTo gives it a fixed place
// below minus infinity instead, so == and the ordering agree.
TEST(CostTest, ANonNumberSortsBelowEveryNumberAndEqualsOnlyItself) {
    const float nan = std::nanf("");
    struct Case {
        Cost a, b;
        int want;
    };
    const Case cases[] = {
        {Dollars(nan), Dollars(5), -1}, {Dollars(5), Dollars(nan), 1},         {Dollars(nan), Dollars(nan), 0},
        {Ads(nan), Ads(-1), -1},        {Dollars(-INFINITY), Dollars(nan), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.CompareTo(c.b), c.want) << c.a.value << " vs " << c.b.value;
        EXPECT_EQ(c.a == c.b, c.want == 0) << c.a.value << " vs " << c.b.value;
    }
    // A balance that is not a number reaches no price.
    EXPECT_FALSE(Dollars(nan) >= Dollars(1));
}

// With different units the right-hand side decides: an Ads price gives -1, and a Dollars or Gratis
// price gives 1. Dollars against Gratis is therefore 1 both ways round, so mixed units must not be
// sorted with this comparison.
TEST(CostTest, CrossUnitRuleIsAsymmetric) {
    struct Case {
        Cost a, b;
        int want;
    };
    const Case cases[] = {
        {Dollars(1), Ads(1), -1},        {Ads(1), Dollars(1), 1},
        {Dollars(1000000), Ads(1), -1},   // no balance reaches an Ads price
        {Dollars(0), Cost::Gratis(), 1},  // every balance reaches a Gratis price
        {Cost::Gratis(), Dollars(5), 1}, {Cost::Gratis(), Ads(5), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.CompareTo(c.b), c.want) << c.a.ToString() << " vs " << c.b.ToString();
        EXPECT_FALSE(c.a == c.b);
    }
    EXPECT_TRUE(Dollars(5) >= Cost::Gratis());
    EXPECT_FALSE(Dollars(5) >= Ads(1));
}

TEST(CostTest, AbsentCostsAndIdentity) {
    std::optional<Cost> none, other;
    std::optional<Cost> some = Dollars(5);
    EXPECT_TRUE(none == other);
    EXPECT_FALSE(none == some);
    EXPECT_TRUE(some == std::optional<Cost>(Dollars(5)));
    const Cost a = Dollars(5), b = Dollars(5);
    EXPECT_TRUE(a == b);
    // Equals tells objects apart, so two costs of $5 are == but not Equals.
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.Equals(a));
    EXPECT_TRUE(Cost::Gratis().isFree());
    // A price of zero dollars shows as "Free" and still does not count as isFree.
    EXPECT_FALSE(Dollars(0).isFree());
    EXPECT_EQ(Ads(2).unit(), Cost::Unit::Ads);
}

TEST(CostTest, ValueRoundsHalvesToEvenAsAnInt) {
    struct Case {
        float v;
        int want;
    };
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) {
        const Value v = c.v;
        EXPECT_EQ(static_cast<int>(v), c.want) << c.v;
        // Only the int conversion rounds; the float and the JSON keep the 2.5.
        EXPECT_EQ(static_cast<float>(v), c.v);
    }
    const Value fromInt = 7;
    EXPECT_EQ(fromInt.value, 7.0f);
    EXPECT_EQ(Platform::Json::Write(Value(2.5f)), R"({"value":2.5})");
}

TEST(CostTest, PriceNeverFallsBelowZero) {
    Price p(10);
    p.Add(5);
    EXPECT_EQ(static_cast<float>(p), 15);
    p.Remove(20);
    // 15 - 20 stops at 0 and the missing 5 is forgotten: adding 3 and removing 1 then gives 2, not
    // -3.
    EXPECT_EQ(p.value, 0);
    p.Add(3);
    p.Remove(1);
    EXPECT_EQ(p.value, 2);
}

}  // namespace
