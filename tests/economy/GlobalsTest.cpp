/*
 * Holds the economy formulas to tables of expected numbers, so a changed default or formula shows
 * up as a wrong figure. Most tests pass a level straight to a formula, and the fixture puts the
 * default coefficients back before each of them. The formulas build on one another: a part's price
 * follows from the income at a capped level, the tap boost and the payoff time, so an error in the
 * income shows up in the price tests too. Pricing sits on top and adds the results to a running
 * amount.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "economy/Globals.h"
#include "economy/Pricing.h"
#include "platform/runtime/World.h"

using namespace Racer;

using namespace Platform;

namespace {

// A stand-in for a shop button: a component with a level.
struct LevelButton : Behaviour, ILevelled {
    int level = 1;
    int Level() const override { return level; }
};

class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        g = Globals::instance();
        // The tuning test overwrites coefficients, and the tables hold only for the defaults, so
        // they are put back whatever the instance held before.
        g->coeff = Coefficients{};
    }
    // Relative check in single precision; deep recursions collect a little rounding.
    static void ExpectClose(float got, double want, double rel, const char* what, int lvl) {
        // The fixed 1e-6 is what remains when the expected value is 0, where a relative tolerance
        // would demand an exact match. The value arrives as a float, so an income above about
        // 3.4e38 cannot be checked here; the test at the level limit compares directly.
        EXPECT_NEAR(got, want, std::fabs(want) * rel + 1e-6) << what << "(" << lvl << ")";
    }
    World world;
    Globals* g = nullptr;
};

TEST_F(GlobalsTest, IncomePerPayout) {
    struct Case {
        int lvl;
        double want;
    };
    // 5, 10, then x1.4 per level.
    const Case cases[] = {{1, 5},
                          {2, 10},
                          {3, 14},
                          {4, 19.6},
                          {10, 147.578906},
                          {30, 123476.6957},
                          {60, 2988312898.25},
                          {100, 2.0919316779846465e15}};
    for (const Case& c : cases) ExpectClose(g->Income(c.lvl), c.want, c.lvl > 10 ? 1e-5 : 1e-6, "Income", c.lvl);
}

TEST_F(GlobalsTest, PayoffTimeAcrossGroupsAndPhases) {
    struct Case {
        int lvl;
        double want;
    };
    // From level 5 on, levels go in groups of four: each step inside a group multiplies by 1.1,
    // and each new group starts a little above the last start. Level 93 is 22 groups on, 5 x
    // 4^(22/23) = 18.83, and level 96 is that x 1.331. In the mid phase the group starts grow by
    // 1.01 instead: level 200 is 25 groups and 3 steps past 97, 20 x 1.01^25 x 1.331 = 34.138.
    const Case cases[] = {
        {1, 0},          {3, 0},      {4, 5},          {5, 5},
        {6, 5.5},        {7, 6.05},   {8, 6.655},      {9, 5.3106359},  // 5 x 4^(1/23)
        {93, 18.830136},                                                // the last early group start
        {96, 25.062911},                                                // ... and its end
        {97, 20},  // the mid phase starts at exactly its payoff time
        {100, 26.62},    {101, 20.2}, {200, 34.13834},
    };
    for (const Case& c : cases) ExpectClose(g->BuyPartsPayoffTime(c.lvl), c.want, 2e-6, "BuyPartsPayoffTime", c.lvl);
    EXPECT_EQ(g->BuyPartsPayoffTime(97), 20.0f);
    // The 23rd root of 4: the 23 group steps from level 5 to 97 carry the payoff time from 5 to
    // 20, so the two phases meet.
    EXPECT_NEAR(g->earlyPhaseIncrease(), 1.062127f, 1e-6f);
}

TEST_F(GlobalsTest, PartPrices) {
    struct Case {
        int lvl;
        double want;
    };
    // From level 5 the price is the income at the cap of the level before, times the tap boost 2,
    // times the payoff time. Level 9: the cap of 8 is 3, so 14 x 2 x 5.3106359 = 148.6978. Using
    // the cap of level 9's own group end would go unnoticed here, but level 8 shows the shift: 10
    // x 2 x 6.655, still on cap 2.
    const Case cases[] = {
        {1, 0},
        {2, 0},
        {3, 0},
        {4, 50},
        {5, 100},
        {6, 110},
        {7, 121},
        {8, 133.1},
        {9, 148.697805},
        {12, 197.916778},
        {96, 822012.27},
        {97, 918342.77},
        {101, 1298536.68},
        {200, 7053718176.5},
    };
    for (const Case& c : cases)
        ExpectClose(g->BuyPartsCost(c.lvl, true), c.want, c.lvl > 12 ? 1e-5 : 1e-6, "BuyPartsCost", c.lvl);
    // The skip flag changes nothing.
    EXPECT_EQ(g->BuyPartsCost(9, false), g->BuyPartsCost(9, true));
}

TEST_F(GlobalsTest, IncomeUpgradePrices) {
    struct Case {
        int lvl;
        double want;
    };
    // Above level 2 each price is the one before x 1.4 x 1.062127, the income step times the early
    // payoff step: 139.755 x 1.486978 = 207.8126.
    const Case cases[] = {{1, 0}, {2, 139.755}, {3, 207.812617}, {10, 3340.44101}, {24, 863112.88}, {25, 1283429.94}};
    for (const Case& c : cases)
        ExpectClose(g->IncomeUpgradeCost(c.lvl), c.want, c.lvl > 10 ? 1e-5 : 1e-6, "IncomeUpgradeCost", c.lvl);
}

TEST_F(GlobalsTest, CapsMultipliersAndPhases) {
    // The cap is a quarter of the level, rounded down, plus one, but at least 2: 7 gives 1 + 1 = 2
    // and 97 gives 24 + 1 = 25.
    const std::array<std::array<int, 2>, 8> caps = {
        {{1, 2}, {7, 2}, {8, 3}, {11, 3}, {12, 4}, {16, 5}, {97, 25}, {400, 101}}};
    for (auto [lvl, want] : caps) EXPECT_EQ(g->IncomeCap(lvl), want) << lvl;
    const std::array<std::array<int, 2>, 6> rewards = {{{1, 40}, {5, 40}, {6, 70}, {10, 70}, {11, 90}, {1000, 90}}};
    for (auto [lvl, want] : rewards) EXPECT_EQ(Globals::RewardMultiplier(lvl), want) << lvl;
    EXPECT_EQ(PhaseOf(96), Globals::Phase::Early);
    EXPECT_EQ(PhaseOf(97), Globals::Phase::Mid);
    EXPECT_EQ(g->PayoffByPhase(96), 5);
    EXPECT_EQ(g->PayoffByPhase(97), 20);
}

TEST_F(GlobalsTest, OpponentTiers) {
    struct Case {
        int lvl;
        std::array<int, 3> want;
    };
    // The tiers do not rise steadily: the second number falls from 4 to 3 between levels 3 and 4,
    // so a check that they only grow would be wrong.
    const Case cases[] = {
        {1, {3, 3, 3}},   {2, {4, 3, 4}},   {3, {4, 4, 3}},      {4, {5, 3, 4}},  // body 4.5 rounds to 4
        {12, {6, 6, 6}},  {20, {7, 9, 6}},                                        // body 6.5 rounds to 6
        {27, {8, 12, 6}}, {40, {9, 12, 9}}, {200, {12, 12, 12}},
    };
    for (const Case& c : cases) EXPECT_EQ(Globals::PowerPerLevel(c.lvl), c.want) << c.lvl;
}

TEST_F(GlobalsTest, LevelsComeFromTheButtons) {
    auto* go = GameObject::Create("shop");
    auto* upgrade = go->AddComponent<LevelButton>();
    auto* buy = go->AddComponent<LevelButton>();
    EXPECT_THROW(g->income(), std::logic_error);
    // The order matters: the first button supplies income() and the second parts(). The levels are
    // set afterwards to show that they are read from the buttons at the call, not copied here.
    g->SetButtons(upgrade, buy);
    upgrade->level = 3;
    buy->level = 17;
    EXPECT_EQ(g->income(), 3);
    EXPECT_EQ(g->parts(), 17);
}

TEST_F(GlobalsTest, TuningNumbersDriveTheFormulas) {
    g->coeff.playerIncome = 2;
    g->coeff.maxTapBoost = 3;
    g->coeff.groupFactor = 1.5f;
    // 10 x 2 x 2: the player's factor applies once for each level above 2.
    EXPECT_EQ(g->Income(4), 40);
    // The income at level 2 stays 10 whatever the player's factor is; 7.5 is the base payoff 5 x
    // the group factor 1.5.
    EXPECT_EQ(g->BuyPartsCost(6), 10 * 3 * 7.5f);
    g->coeff.velocityFactor = 1.3f;
    EXPECT_EQ(g->velocityFactor(), 1.3f);
}

TEST_F(GlobalsTest, IncomeBelowLevelOneIsLoggedAndTreatedAsLevelOne) {
    LogCapture log;
    EXPECT_EQ(g->Income(0), 5);
    EXPECT_EQ(g->Income(-4), 5);
    EXPECT_EQ(log.Count("is below 1"), 2);
}

TEST_F(GlobalsTest, TheFormulasAreQuickFiniteAndOrderedForAnyLevel) {
    // Levels a hostile save once brought in: INT_MAX (from an infinity) made the income loop run
    // for seconds and its float overflow; 4 x INT_MAX overflowed into a negative level and a free
    // upgrade. Beyond the limit each formula takes its end of the range, with a log line.
    const int top = Globals::maxLevel;
    LogCapture log;
    // The limit itself comes first, then the level just past it, then levels large enough to
    // overflow an int when multiplied.
    for (const int lvl : {top, top + 1, 1 << 30, std::numeric_limits<int>::max()}) {
        EXPECT_TRUE(std::isfinite(g->Income(lvl))) << lvl;
        EXPECT_EQ(g->Income(lvl), g->Income(top)) << lvl;
        EXPECT_GT(g->IncomeUpgradeCost(lvl), 0) << lvl;
        EXPECT_TRUE(std::isfinite(g->IncomeUpgradeCost(lvl))) << lvl;
        EXPECT_GE(g->IncomeUpgradeCost(lvl), g->IncomeUpgradeCost(top - 1)) << lvl;
        EXPECT_GT(g->BuyPartsCost(lvl), 0) << lvl;
        EXPECT_TRUE(std::isfinite(g->BuyPartsCost(lvl))) << lvl;
        EXPECT_TRUE(std::isfinite(g->BuyPartsPayoffTime(lvl))) << lvl;
    }
    EXPECT_TRUE(log.Contains("is above " + std::to_string(top)));
    // The income is a double: the steps stay exact where a float's rounding added up.
    EXPECT_GT(g->Income(top), 1e100);
}

TEST_F(GlobalsTest, PricingAddsTheFormulaPrices) {
    auto* pricing = GameObject::Create("pricing")->AddComponent<Pricing>();
    // The price starts at 10 to show that the part price of 100 is added to it and does not
    // replace it.
    Price p(10);
    pricing->GetPartPrice(5, p);
    EXPECT_FLOAT_EQ(p, 110);
    Price q;
    pricing->GetUpgradePrice(2, q);
    EXPECT_FLOAT_EQ(q, 139.755f);
}

}  // namespace
