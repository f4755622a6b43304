/*
 * Checks the catalogue behind the merge game: parts and blueprints made by tier, lists put in tier
 * order, the limits and saved form of a car's tiers, and models that can be told apart. The
 * factory, sorting and data tests run on the catalogues the fixture provides or on one built on
 * the spot. The model test calls the mesh and colour functions directly and needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "merge/BlueprintData.h"
#include "merge/UpgradeStatus.h"
#include "merge/models/PartModels.h"
#include "platform/json/Json.h"
#include "tests/merge/MergeFixture.h"

using namespace Racer;

using CatalogueTest = MergeFixture;

// Tier 0 is the uneven case: it has a part, the empty mount's "No Wheels", but no blueprint.
TEST_F(CatalogueTest, FactoriesMakeTiersZeroToMaxAndNothingOutside) {
    Upgrade& wheels = Catalogue(UpgradeType::Wheels);
    ASSERT_EQ(wheels.Max(), 12);
    struct Case {
        int tier;
        bool part, plan;
        const char* partName;
    };
    // The tiers sit on both sides of each limit: 0 and -1 below, 12 and 13 above.
    for (const Case& c : std::vector<Case>{{0, true, false, "No Wheels"},
                                           {1, true, true, "Tier 1 Wheels"},
                                           {12, true, true, "Tier 12 Wheels"},
                                           {13, false, false, ""},
                                           {-1, false, false, ""}}) {
        SCOPED_TRACE(c.tier);
        Part* p = nullptr;
        EXPECT_EQ(wheels.GetPart(c.tier, p), c.part);
        // The pointer starts null, so this also checks that a refused tier hands nothing out.
        EXPECT_EQ(p != nullptr, c.part);
        if (p) {
            EXPECT_EQ(p->gameObject().name, c.partName);
            // A part comes out disabled and without a parent, while a blueprint, checked below,
            // comes out enabled.
            EXPECT_FALSE(p->enabled());
            EXPECT_EQ(p->tier, c.tier);
            EXPECT_EQ(p->transform().parent(), nullptr);
        }
        Blueprint* b = nullptr;
        EXPECT_EQ(wheels.GetBlueprint(c.tier, b), c.plan);
        if (b) {
            EXPECT_EQ(b->gameObject().name, "Plans for tier " + std::to_string(c.tier) + " Wheels");
            EXPECT_EQ(b->Tier(), c.tier);
            EXPECT_EQ(b->Type(), UpgradeType::Wheels);
            EXPECT_TRUE(b->enabled());
            EXPECT_EQ(b->label->text, c.tier == 12 ? "MAX" : std::to_string(c.tier));
        }
    }
    EXPECT_EQ(wheels.ToString(), "Config::Wheels");
    // The value 3 lies past the three kinds, and the lookup answers null for it.
    EXPECT_EQ(Configs::Get(static_cast<UpgradeType>(3)), nullptr);
}

// A refusal must leave both lists as they were, while a success must order each of them.
TEST_F(CatalogueTest, SynchronizeRefusesUnequalListsAndSortsByTier) {
    Upgrade& engine = Catalogue(UpgradeType::Engine);
    // Twelve parts now face eleven plans, and the same counts must still be there after the
    // refusal.
    engine.plans.pop_back();
    EXPECT_EQ(engine.Synchronize(), "Error!");
    EXPECT_EQ(engine.parts.size(), 12u);
    EXPECT_EQ(engine.plans.size(), 11u);

    auto fresh = Models::MakeCatalogue(UpgradeType::Body, 4);
    // Different places are swapped in the two lists, so each has to be sorted by its own tiers;
    // moving the plans along with the parts would leave them out of order.
    std::swap(fresh->parts[0], fresh->parts[3]);
    std::swap(fresh->plans[1], fresh->plans[2]);
    EXPECT_EQ(fresh->Synchronize(), "Done!");
    for (int t = 1; t <= 4; ++t) {
        Part* p = nullptr;
        ASSERT_TRUE(fresh->GetPart(t, p));
        EXPECT_EQ(p->tier, t);
        Blueprint* b = nullptr;
        ASSERT_TRUE(fresh->GetBlueprint(t, b));
        EXPECT_EQ(b->tier, t);
    }
}

// The constructor brings 15 down to 12, but Set keeps 15 as given, so code that calls Set must
// limit the tier itself.
TEST_F(CatalogueTest, UpgradeStatusLimitsOnlyOnConstruction) {
    UpgradeStatus s(15, 3, 0);
    EXPECT_EQ(s.tiers(), (std::array<int, 3>{12, 3, 0}));
    s.Set(UpgradeType::Engine, 15);
    EXPECT_EQ(s[UpgradeType::Engine], 15);
    // Writing to an unknown kind has no visible effect: the 4 is dropped and reading that kind
    // gives 0.
    s.Set(static_cast<UpgradeType>(7), 4);
    EXPECT_EQ(s[static_cast<UpgradeType>(7)], 0);
    EXPECT_EQ(Platform::Json::Write(UpgradeStatus(3, 2, 1)), R"({"engine":3,"wheels":2,"body":1})");
}

TEST_F(CatalogueTest, BlueprintDataPopulatesOnlyKnownTiers) {
    struct Case {
        BlueprintData data;
        bool made;
    };
    for (const Case& c : std::vector<Case>{{{UpgradeType::Body, 0}, false},
                                           {{UpgradeType::Body, 5}, true},
                                           {{UpgradeType::Engine, 13}, false},
                                           {{static_cast<UpgradeType>(9), 2}, false}}) {
        SCOPED_TRACE(c.data.ToString());
        Blueprint* b = nullptr;
        EXPECT_EQ(c.data.Populate(b), c.made);
        if (b) {
            // Data read back from the blueprint must equal the data that made it.
            EXPECT_EQ(BlueprintData(*b), c.data);
        }
    }
    // The kind is saved as its number, here 1 for Wheels, so renumbering the kinds would change
    // the meaning of saved grids.
    EXPECT_EQ(Platform::Json::Write(BlueprintData(UpgradeType::Wheels, 0)), R"({"type":1,"tier":0})");
    EXPECT_EQ(BlueprintData(UpgradeType::Engine, 3).ToString(), "Engine, tier 3");
}

TEST(PartModels, EveryTierDiffersInSizeAndColour) {
    // Tiers of a kind must be told apart without the label: bounds or colours change each step,
    // and tier 3 and tier 7 differ in both.
    using MeshFn = Platform::MeshPtr (*)(int);
    for (MeshFn fn : {&Models::EngineMesh, &Models::WheelsMesh, &Models::BodyMesh}) {
        // The loop stops at 11 because each step also reads tier t + 1, which is 12 at the end.
        for (int t = 1; t < 12; ++t) {
            const auto a = fn(t), b = fn(t + 1);
            EXPECT_NE(a->bounds().size(), b->bounds().size()) << "tier " << t;
        }
        const auto t3 = fn(3), t7 = fn(7);
        EXPECT_NE(t3->triangleCount(), t7->triangleCount());
    }
    for (int t = 1; t < 12; ++t) {
        const auto a = Models::TierColor(t), b = Models::TierColor(t + 1);
        // The differences of the three channels are added up: 0.03 in each gives 0.09 and passes,
        // 0.02 in each gives 0.06 and fails.
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.08f) << "tier " << t;
    }
}
