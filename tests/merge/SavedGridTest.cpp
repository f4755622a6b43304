/*
 * Checks that saved grids and car tiers survive a trip through JSON and that records which do not
 * fit the scene are repaired on loading. Reading is lenient: odd values pass the JSON step, and
 * Store on the grid or the upgrades brings them into range. The tests then look at the live cells
 * and mounts as well as at what would be saved next, so a bad value can neither take effect nor be
 * written back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "tests/merge/GridFixture.h"

using namespace Racer;

using SavedGridTest = GridFixture;

TEST_F(SavedGridTest, RoundTripKeepsCostsAndItems) {
    MergeData d;
    // Four free cells, one priced in money and one in ads, so three units pass through the text.
    // Both blueprints lie in free cells, because an item on a locked cell would be moved.
    d.costs = {Cost::Gratis(), Cost::Gratis(), Cost::Gratis(), Cost::Gratis(), Dollars(500.0f), Ads(1.0f)};
    d.items = {BlueprintData(UpgradeType::Engine, 3),
               std::nullopt,
               BlueprintData(UpgradeType::Body, 12),
               std::nullopt,
               std::nullopt,
               std::nullopt};
    grid->Store(d);
    const std::string text = Platform::Json::Write(grid->Dump());
    // Pins the field names, their order and the number format that existing saves depend on.
    EXPECT_EQ(text.substr(0, 40), R"({"costs":[{"value":0.0,"_unit":2},{"valu)");
    auto back = Platform::Json::Read<MergeData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items, d.items);
    ASSERT_EQ(back->costs.size(), d.costs.size());
    for (size_t k = 0; k < d.costs.size(); ++k) {
        EXPECT_EQ(back->costs[k].unit(), d.costs[k].unit());
        // Compared exactly: 0, 500 and 1 come through the decimal text without rounding.
        EXPECT_EQ(back->costs[k].value, d.costs[k].value);
    }
    // An empty cell written as a record of tier 0 restores nothing, as null does.
    auto legacy = Platform::Json::Read<MergeData>(R"({"costs":[{"value":0,"_unit":2}],"items":[{"type":0,"tier":0}]})");
    ASSERT_TRUE(legacy);
    // The reader keeps the tier 0 entry as an item; turning it into an empty cell is left to
    // Store.
    ASSERT_TRUE(legacy->items[0]);
    EXPECT_EQ(legacy->items[0]->tier, 0);
}

TEST_F(SavedGridTest, RecordsThatDoNotFitLoadAsTheNearestSoundGrid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::optional<BlueprintData>> items;  // expected per cell
        std::vector<bool> open;                           // expected per cell
    };
    using BD = BlueprintData;
    const auto E = UpgradeType::Engine;
    const auto B = UpgradeType::Body;
    const std::string free = R"({"value":0,"_unit":2})";
    // One free cost per cell of the grid.
    const std::string six = free + "," + free + "," + free + "," + free + "," + free + "," + free;
    (void)nan;
    // The record does not decide the number of cells: extra entries are dropped and missing ones
    // leave the scene's cell as it is. Tier 13 is lowered to 12, while -4 and 0 give an empty
    // cell, as do the kinds 7 and -1. In the last row cell 0 costs 100 and stays locked, so its
    // tier 5 engine moves to cell 1.
    for (
        const Case& c : std::vector<Case>{
            {"too many items",
             R"({"costs":[)" + six + "," + free +
                 R"(],"items":[{"type":0,"tier":1},null,null,null,null,null,{"type":0,"tier":2},{"type":0,"tier":3}]})",
             {BD(E, 1), {}, {}, {}, {}, {}},
             {true, true, true, true, true, true}},
            {"too few entries keep the scene's cells",
             R"({"costs":[)" + free + R"(],"items":[{"type":2,"tier":4}]})",
             {BD(B, 4), {}, {}, {}, {}, {}},
             {true, true, true, true, true, true}},
            {"unknown kinds",
             R"({"costs":[)" + six +
                 R"(],"items":[{"type":7,"tier":1},{"type":-1,"tier":2},{"type":2,"tier":2},null,null,null]})",
             {{}, {}, BD(B, 2), {}, {}, {}},
             {true, true, true, true, true, true}},
            {"tiers out of range",
             R"({"costs":[)" + six +
                 R"(],"items":[{"type":0,"tier":13},{"type":0,"tier":-4},{"type":0,"tier":0},null,null,null]})",
             {BD(E, 12), {}, {}, {}, {}, {}},
             {true, true, true, true, true, true}},
            {"NaN and unknown costs keep the scene's price",
             R"({"costs":[{"value":"NaN","_unit":0},{"value":5,"_unit":9},{"value":-3,"_unit":0},)" + free + "," +
                 free + "," + free + R"(],"items":[null,null,null,null,null,null]})",
             {{}, {}, {}, {}, {}, {}},
             {true, true, true, true, true, true}},
            {"an item on a locked cell moves to a free one",
             R"({"costs":[{"value":100,"_unit":0},)" + free + "," + free + "," + free + "," + free + "," + free +
                 R"(],"items":[{"type":0,"tier":5},null,null,null,null,null]})",
             {{}, BD(E, 5), {}, {}, {}, {}},
             {false, true, true, true, true, true}},
        }) {
        SCOPED_TRACE(c.what);
        Fresh();
        int warnings = 0;
        // Counts warnings over both Store calls. The listener refers to a local of this loop body
        // and is removed before the row ends.
        const int id = Platform::Log::AddListener([&](Platform::Log::Level l, const std::string&) {
            if (l == Platform::Log::Level::Warning) ++warnings;
        });
        auto record = Platform::Json::Read<MergeData>(c.json);
        // Even these records have to parse, so that the repair takes place in Store.
        ASSERT_TRUE(record) << c.json;
        grid->Store(*record);
        // Stored a second time (a restore run twice): still one blueprint per saved entry.
        grid->Store(*record);
        // Lets the blueprints replaced by the second Store vanish before the living ones are
        // counted.
        Step(2);
        Platform::Log::RemoveListener(id);
        EXPECT_GT(warnings, 0);
        int expected = 0;
        for (int k = 0; k < kCells; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(DataAt(k), c.items[static_cast<size_t>(k)]);
            EXPECT_EQ(grid->Cells()[static_cast<size_t>(k)]->cost.isFree(), c.open[static_cast<size_t>(k)]);
            if (c.items[static_cast<size_t>(k)]) ++expected;
        }
        EXPECT_EQ(BlueprintsAlive(), expected);
        // What is dumped has one entry per cell whatever the length of the record, and the NaN
        // cost is gone, so the next save is in order.
        const MergeData saved = grid->Dump();
        EXPECT_EQ(saved.costs.size(), static_cast<size_t>(kCells));
        EXPECT_EQ(saved.items.size(), static_cast<size_t>(kCells));
        for (const Cost& cost : saved.costs) EXPECT_TRUE(std::isfinite(cost.value));
    }
}

// Store limits each tier to 0 through 12: 40 becomes 12, -2 becomes 0, and 7 stays. The mounts
// follow when the world takes its first steps.
TEST_F(SavedGridTest, CarTiersOutOfRangeAreBroughtIntoRange) {
    upgrades->Store(UpgradeStatus{});
    UpgradeStatus bad;
    bad.engine = 40;
    bad.wheels = -2;
    bad.body = 7;
    upgrades->Store(bad);
    EXPECT_EQ(upgrades->status.tiers(), (std::array<int, 3>{12, 0, 7}));
    int raised = 0;
    // Added after both Store calls and before the first step, so the one event counted is the one
    // raised at start.
    upgrades->OnUpgrade.AddListener([&](UpgradeSystem&) { ++raised; });
    Step(2);
    EXPECT_EQ(raised, 1);  // once at start, for the loaded car
    EXPECT_EQ(upgrades->mounts[0]->Tier, 12);
    EXPECT_EQ(upgrades->mounts[1]->Tier, 0);
    EXPECT_EQ(upgrades->mounts[2]->Tier, 7);

    // Set directly instead of through Store: a negative tier still mounts nothing.
    Fresh();
    bad.engine = -3;
    // Assigned before the first step, so the start of the upgrades meets the raw -3. It has to
    // correct the status as well as the mount.
    upgrades->status = bad;
    Step(2);
    EXPECT_EQ(upgrades->mounts[0]->Tier, 0);
    EXPECT_EQ(upgrades->status.engine, 0);
}
