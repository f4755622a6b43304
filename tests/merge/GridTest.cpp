/*
 * Checks the rules of the merge grid by playing gestures and comparing the cells, the car, the
 * wallet and the live blueprints afterwards. Most tests are tables: each case calls Fresh,
 * attaches its listeners, restores a state with Begin, performs one gesture or purchase and then
 * reads the result. Counting blueprints beside reading cells matters, because a part lost or left
 * behind would not show in the cells alone. Tests that act in the middle of a drag write their own
 * input script and step only part of it, so that the release is still to come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "tests/merge/GridFixture.h"

using namespace Racer;

namespace {
using BD = std::optional<BlueprintData>;
const BD none = std::nullopt;
// Returns the optional rather than the bare data, so that parts and `none` can stand in the same
// case lists and be compared with DataAt.
BD E(int t) {
    return BlueprintData(UpgradeType::Engine, t);
}
BD W(int t) {
    return BlueprintData(UpgradeType::Wheels, t);
}
}  // namespace

using GridTest = GridFixture;

TEST_F(GridTest, DropsBetweenCells) {
    struct Case {
        const char* what;
        BD src, dst;
        int to;  // cell index, or -1 for empty space beside the grid
        BD srcAfter, dstAfter;
        int blueprints;
        std::vector<int> merges;  // the tiers the grid announced as merged
    };
    for (const Case& c : std::vector<Case>{
             {"equal tiers merge", E(3), E(3), 1, none, E(4), 1, {4}},
             {"equal tiers merge up to the top", W(11), W(11), 1, none, W(12), 1, {12}},
             {"top tiers do not merge: they swap", E(12), E(12), 1, E(12), E(12), 2, {}},
             {"other kind swaps", E(3), W(3), 1, W(3), E(3), 2, {}},
             {"other tier swaps", E(3), E(5), 1, E(5), E(3), 2, {}},
             {"into an empty cell", E(3), none, 1, none, E(3), 1, {}},
             {"onto its own cell", E(3), none, 0, E(3), none, 1, {}},
             {"into empty space", E(3), none, -1, E(3), none, 1, {}},
         }) {
        SCOPED_TRACE(c.what);
        Fresh();
        std::vector<int> merges;
        // Attached before Begin, so `merges` would also catch an announcement made while the grid
        // is restored; the expected lists allow none.
        grid->OnMerge.AddListener([&merges](int tier) { merges.push_back(tier); });
        Begin({c.src, c.dst});
        // z = -6 lies well past the near row, whose colliders end at -1.1, so the drop meets no
        // cell.
        const Platform::Vector3 to = c.to < 0 ? Platform::Vector3(0, 0, -6) : CellPosition(c.to);
        Drag(CellPosition(0), to);
        EXPECT_FALSE(grid->isHolding);
        // When the drop goes nowhere or back home, cell 1 is looked at instead, to see that it was
        // left alone.
        const int dstIndex = c.to < 0 ? 1 : c.to == 0 ? 1 : c.to;
        EXPECT_EQ(DataAt(0), c.srcAfter);
        EXPECT_EQ(DataAt(dstIndex), c.dstAfter);
        EXPECT_EQ(BlueprintsAlive(), c.blueprints);
        // Holds for every case, also those where the blueprint only returns to its cell.
        EXPECT_GE(saver->saves, 1);
        EXPECT_EQ(merges, c.merges);
    }
}

// A merge pops the new part in its cell and it settles back to its own size; a swap does not.
TEST_F(GridTest, AMergedPartPopsAndSettlesBackToItsSize) {
    struct Case {
        const char* what;
        BD src, dst;
        bool pops;
    };
    for (const Case& c : std::vector<Case>{{"merge", E(3), E(3), true}, {"swap", E(3), W(3), false}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Begin({c.src, c.dst});
        Drag(CellPosition(0), CellPosition(1));
        Blueprint* b = At(1);
        ASSERT_NE(b, nullptr);
        float peak = 0;
        // Samples one frame at a time, since the pop would be missed by looking only at the end.
        // The scale is read before each step, so the frame right after the drag counts too.
        for (int i = 0; i < 30; ++i) {
            peak = std::max(peak, b->transform().localScale.x);
            EXPECT_EQ(b->transform().localScale.x, b->transform().localScale.z);
            Step(1);
        }
        // A swapped part must stay at exactly 1 throughout, while a merged one has to grow by more
        // than 5% at some point.
        if (c.pops)
            EXPECT_GT(peak, 1.05f);
        else
            EXPECT_EQ(peak, 1);
        EXPECT_EQ(b->transform().localScale, Platform::Vector3(1, 1, 1));
    }
}

TEST_F(GridTest, DropsOnTheCar) {
    struct Case {
        const char* what;
        BD dropped;
        std::array<int, 3> car;
        std::array<int, 3> carAfter;
        BD srcAfter;
    };
    for (const Case& c : std::vector<Case>{
             {"equal tier merges on the car", E(3), {3, 0, 0}, {4, 0, 0}, none},
             {"lower tier swaps, the higher comes back", E(2), {5, 0, 0}, {2, 0, 0}, E(5)},
             {"higher tier swaps, the lower comes back", E(6), {2, 0, 0}, {6, 0, 0}, E(2)},
             {"an empty mount takes it", W(1), {0, 0, 0}, {0, 1, 0}, none},
             {"top on top is refused", E(12), {12, 0, 0}, {12, 0, 0}, E(12)},
         }) {
        SCOPED_TRACE(c.what);
        Fresh();
        Begin({c.dropped}, c.car);
        int raised = 0;
        // Attached after Begin, so only the drop is counted and not the restoring of the car's
        // tiers.
        upgrades->OnUpgrade.AddListener([&](UpgradeSystem&) { ++raised; });
        Drag(CellPosition(0), {0, 0, 3});
        EXPECT_EQ(upgrades->status.tiers(), c.carAfter);
        EXPECT_EQ(DataAt(0), c.srcAfter);
        // False only for the refused case, where the car is unchanged and the dropped tier is 12.
        // In the others the car changes: E(3) on {3, 0, 0} gives {4, 0, 0}.
        const bool applied = c.carAfter != c.car || c.dropped->tier != 12;
        EXPECT_EQ(raised, applied ? 1 : 0);
        if (applied) {
            ASSERT_FALSE(analytics->events.empty());
            EXPECT_EQ(analytics->events.back().first, "car_upgrade");
            // The event carries the tier that was dropped, not the one the car ends with: merging
            // 3 on 3 makes a 4 but reports 3.
            EXPECT_EQ(std::get<std::int32_t>(analytics->events.back().second[1].second), c.dropped->tier);
        }
        // A part that has left the grid may take some frames to disappear, so the count waits.
        // After that just the part given back, if there is one, may remain.
        Step(20);
        EXPECT_EQ(BlueprintsAlive(), c.srcAfter ? 1 : 0);
    }
}

TEST_F(GridTest, ACancelledDragReturnsTheBlueprintOnce) {
    Begin({E(3)});
    const long long f = world().time().frameCount + 1;
    const Platform::Vector2 a = ScreenOf(CellPosition(0)), b = ScreenOf(CellPosition(1));
    // Two steps play the press and the move, and the release at f + 3 is still queued when the
    // drag is cancelled. It then arrives with nothing held and must not place the blueprint a
    // second time.
    Platform::Input::Play(Platform::InputScript().Press(f, a.x, a.y).Move(f + 1, b.x, b.y).Release(f + 3, a.x, a.y));
    Step(2);
    ASSERT_TRUE(grid->isHolding);
    MergeSystem::Release();
    Step(4);
    EXPECT_FALSE(grid->isHolding);
    EXPECT_EQ(DataAt(0), E(3));
    EXPECT_EQ(BlueprintsAlive(), 1);
}

TEST_F(GridTest, BuyingNeedsSpace) {
    // Full grid: no space, and a purchase that still arrives places nothing.
    Begin({E(1), E(1), E(1), W(1), W(1), W(1)});
    // Starts as true, so a false value can only have come from HasSpace; in the case with room,
    // HasSpace has to leave it true.
    Condition c(true);
    grid->HasSpace(c);
    EXPECT_FALSE(c.value);
    grid->AddPart();
    EXPECT_EQ(BlueprintsAlive(), kCells);

    // One empty cell: room for one.
    Fresh();
    Begin({E(1), E(2), E(3), W(1), W(2)});
    Condition room(true);
    grid->HasSpace(room);
    EXPECT_TRUE(room.value);

    // A full grid while a blueprint is held: its own cell is the only empty one, so no room.
    Fresh();
    Begin({E(1), E(2), E(3), W(1), W(2), W(3)});
    const long long f = world().time().frameCount + 1;
    const Platform::Vector2 a = ScreenOf(CellPosition(0));
    Platform::Input::Play(Platform::InputScript().Press(f, a.x, a.y).Release(f + 5, a.x, a.y));
    Step(2);
    ASSERT_TRUE(grid->isHolding);
    // Being empty and being available differ here: cell 0 is listed as empty while its blueprint
    // is held, yet HasSpace has to keep it for the return.
    EXPECT_EQ(grid->EmptyCells().size(), 1u);
    Condition held(true);
    grid->HasSpace(held);
    EXPECT_FALSE(held.value);
    // Runs past the release at f + 5, which puts the blueprint back where it came from.
    Step(6);
    EXPECT_FALSE(grid->isHolding);
    EXPECT_EQ(DataAt(0), E(1));
}

// A purchase made while a blueprint is held may land in the held blueprint's own cell. The
// drop that follows must still leave every blueprint in a cell of its own: a swap's displaced
// blueprint, or the part the car gives back, then goes to another empty cell.
TEST_F(GridTest, APurchaseDuringADragLosesNothing) {
    struct Case {
        const char* what;
        Platform::Vector3 to;
        std::array<int, 3> car;
    };
    for (const Case& c : std::vector<Case>{
             {"swap with a blueprint", CellPosition(1), {0, 0, 0}},
             {"swap on the car", Platform::Vector3(0, 0, 3), {5, 0, 0}},
         }) {
        bool filledSource = false;
        for (int seed : {1, 2}) {  // 2 puts the purchase in the held blueprint's cell, 1 elsewhere
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            Fresh();
            Platform::Random::InitState(seed);
            // Five parts leave cell 5 free, and holding the first one empties cell 0 as well. The
            // purchase therefore has two cells to land in, and the seed decides which.
            Begin({E(3), W(3), W(1), W(2), E(5)}, c.car);
            const long long f = world().time().frameCount + 1;
            const Platform::Vector2 a = ScreenOf(CellPosition(0)), b = ScreenOf(c.to);
            Platform::Input::Play(
                Platform::InputScript().Press(f, a.x, a.y).Move(f + 1, b.x, b.y).Release(f + 4, b.x, b.y));
            Step(2);
            ASSERT_TRUE(grid->isHolding);
            Condition room(true);
            grid->HasSpace(room);
            ASSERT_TRUE(room.value);
            grid->AddPart();
            // Read before the drop, while cell 0 can be filled only by the purchase. Without this
            // the test could pass with neither seed having reached the case it is about.
            filledSource = filledSource || At(0) != nullptr;
            Step(6);
            ASSERT_FALSE(grid->isHolding);
            Step(20);  // the car's replaced part shrinks away
            int held = 0;
            for (MergeCell* cell : grid->Cells())
                if (cell->Item()) ++held;
            // Five restored parts and one purchase make six. The swap on the car keeps that
            // number, as the car takes the E(3) and gives its tier 5 back. Cells and live objects
            // are compared separately, so a blueprint that exists outside any cell shows up.
            EXPECT_EQ(held, 6);
            EXPECT_EQ(BlueprintsAlive(), 6);
        }
        EXPECT_TRUE(filledSource) << c.what << ": no seed put the purchase in the held blueprint's cell";
    }
}

TEST_F(GridTest, PurchasesTrailTheBestPartOfTheirKind) {
    struct Case {
        int best;
        std::vector<int> tiers;
    };
    // The accepted tiers lie three or four below the best: 9 allows 6 or 5, and 12 allows 9 or 8.
    // For 4 only tier 1 is left, as four below would be 0.
    for (const Case& c : std::vector<Case>{{4, {1}}, {9, {5, 6}}, {12, {8, 9}}}) {
        SCOPED_TRACE(c.best);
        Fresh();
        // With a single kind on offer, each purchase is an engine and the car's engine tier is the
        // one that counts.
        grid->upgrades = {Configs::instance()->engine};
        Begin({}, {c.best, 0, 0});
        Platform::Random::InitState(7);
        std::vector<int> seen;
        for (int k = 0; k < kCells; ++k) grid->AddPart();
        for (int k = 0; k < kCells; ++k) {
            // Six purchases into an empty grid must fill all six cells, so a null here means that
            // one of them placed nothing.
            ASSERT_TRUE(At(k));
            EXPECT_EQ(At(k)->Type(), UpgradeType::Engine);
            seen.push_back(At(k)->Tier());
        }
        for (int t : seen) EXPECT_NE(std::find(c.tiers.begin(), c.tiers.end(), t), c.tiers.end()) << t;
    }
}

TEST_F(GridTest, KindWeightsFavourTheLaggingKind) {
    std::vector<std::string> lines;
    const int id = Platform::Log::AddListener([&](Platform::Log::Level, const std::string& m) {
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // messages that begin with the prefix.
        if (m.rfind("weights: ", 0) == 0) lines.emplace_back(m);
    });
    Begin({E(3)}, {0, 1, 1});
    tutorial->SetStep(8);  // before the Racing chapter is passed
    grid->AddPart();
    tutorial->SetStep(13);
    grid->AddPart();
    // Removed before the assertions: a failing ASSERT leaves the function at once, and the
    // listener would keep a reference to the destroyed `lines`.
    Platform::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 6u);
    // The engine has tier 3, the others 1: 1/(4^8 + 1) against 1/(2^8 + 1) early on; 1/1.125
    // against 1/(1 + 1/24) later.
    EXPECT_EQ(lines[0], "weights: " + std::string("0.000015, 0, 0"));
    EXPECT_EQ(lines[2].substr(lines[2].rfind(", ") + 2), "0.003891");
    EXPECT_EQ(lines[5], "weights: 0.888889, 0.96, 0.96");
}

TEST_F(GridTest, SellBackPaysHalfThePartPriceWhateverTheTier) {
    Platform::GameObject* b = world().CreateObject("BuyParts");
    auto* buy = b->AddComponent<CostButton>();
    // The price is 110 at any level, since the level passed in is ignored; half of it is the 55
    // expected from both the tier 9 and the tier 1 part.
    buy->costs.Wire([](int, Price& p) { p.Add(110); });
    buy->SetPrice();
    recycler->buyButton = buy;
    std::vector<float> sales;
    recycler->OnSell.AddListener([&sales](float amount) { sales.push_back(amount); });
    // The floating amount's template starts see-through, as the workshop's does.
    std::vector<Platform::Ref<Platform::TextMesh>> floats;
    // Keeps a reference to each label it makes. A Ref turns false once its object is destroyed,
    // which is how the test sees that the copy has gone.
    recycler->incomeFX = [&floats] {
        Platform::GameObject* go = Platform::GameObject::Create("Floating Amount");
        auto* t = go->AddComponent<Platform::TextMesh>();
        t->color = {0.45f, 1, 0.45f, 0};
        floats.emplace_back(t);
        return go;
    };
    Begin({E(9), W(1)});
    Drag(CellPosition(0), {3, 0, 0});
    EXPECT_FLOAT_EQ(Wallet::money(), 55);
    // The sale floats its amount, seen at once, and the copy goes once it has faded.
    ASSERT_EQ(floats.size(), 1u);
    ASSERT_TRUE(floats[0]);
    EXPECT_EQ(floats[0]->text, "+$55");
    // The template's alpha is 0, so the sale itself has to make the copy visible.
    EXPECT_GT(floats[0]->color.a, 0.9f);
    Step(60);
    EXPECT_FALSE(floats[0]);
    Drag(CellPosition(1), {3, 0, 0});
    EXPECT_FLOAT_EQ(Wallet::money(), 110);
    EXPECT_EQ(BlueprintsAlive(), 0);
    EXPECT_EQ(sales, (std::vector<float>{55, 55}));

    // Before the first tutorial chapter is over the recycler refuses and the blueprint returns.
    tutorial->SetStep(3);
    Blueprint* p = nullptr;
    Catalogue(UpgradeType::Body).GetBlueprint(2, p);
    grid->Cells()[2]->Place(p);
    // At this step the tutorial may hold cells back, so the cell is switched on by hand; otherwise
    // the drag might never pick the blueprint up and the refusal would go untested.
    grid->Cells()[2]->SetEnabled(true);
    Drag(CellPosition(2), {3, 0, 0});
    EXPECT_EQ(DataAt(2), BD(BlueprintData(UpgradeType::Body, 2)));
    EXPECT_FLOAT_EQ(Wallet::money(), 110);
    EXPECT_EQ(sales.size(), 2u) << "a refused sale is not announced";
}

TEST_F(GridTest, TutorialPurchasesGoToItsCells) {
    struct Case {
        int step;
        UpgradeType kind;
        int cell;
        int stepAfter;
    };
    for (const Case& c : std::vector<Case>{
             {0, UpgradeType::Engine, 0, 1}, {4, UpgradeType::Wheels, 0, 5}, {5, UpgradeType::Wheels, 1, 6}}) {
        SCOPED_TRACE(c.step);
        Fresh();
        // Taken from the workspace's children, in the order they were created, because the grid
        // has not started yet.
        grid->first = grid->workspace->GetChild(0)->gameObject().GetComponent<MergeCell>();
        grid->second = grid->workspace->GetChild(1)->gameObject().GetComponent<MergeCell>();
        tutorial->SetStep(c.step);
        Begin({});
        // The step picks the cell, not what is free: at step 5 the grid is empty, cell 0 included,
        // and the wheels still go to cell 1.
        grid->AddPart();
        ASSERT_TRUE(At(c.cell));
        EXPECT_EQ(At(c.cell)->Type(), c.kind);
        EXPECT_EQ(At(c.cell)->Tier(), 1);
        EXPECT_EQ(Tutorial::Step, c.stepAfter);
        EXPECT_EQ(BlueprintsAlive(), 1);
        // Nothing of the workshop is saved before the first chapter is over; the grid still asks.
        EXPECT_EQ(saver->saves, 1);
    }
}

TEST_F(GridTest, DropOnACellTheTutorialHoldsBackReturnsHome) {
    tutorial->SetStep(3);
    Begin({E(3), E(3)});
    // Only the source is switched on, so the blueprint can be lifted. Both cells hold E(3), so an
    // accepted drop would leave an E(4) in cell 1 and nothing in cell 0.
    grid->Cells()[0]->SetEnabled(true);
    ASSERT_FALSE(grid->Cells()[1]->enabled());
    Drag(CellPosition(0), CellPosition(1));
    EXPECT_EQ(DataAt(0), E(3));
    EXPECT_EQ(DataAt(1), E(3));
    EXPECT_EQ(BlueprintsAlive(), 2);
}

TEST_F(GridTest, HintPrefersTheCarThenTheBestMerge) {
    Platform::GameObject* h = world().CreateObject("Hint");
    auto* hint = h->AddComponent<Hint>();
    hint->line = h->AddComponent<Platform::LineRenderer>();
    hint->upgrader = car;
    grid->hint = hint;
    struct Case {
        const char* what;
        std::vector<BD> items;
        std::array<int, 3> car;
        int from, to;  // cells; to -1 is the car
    };
    // In the first case W(5) beats the car's wheels of tier 2, so it goes before the engine pair.
    // In the third both E(5) beat the car's 4, but they can merge into something higher. In the
    // last the car's nines rule out the car, and the pair of fours wins over the pair of twos.
    for (const Case& c : std::vector<Case>{
             {"a part above the car's goes to the car", {E(3), E(3), W(5)}, {4, 2, 0}, 2, -1},
             {"otherwise the pair merges", {E(3), E(3), W(1)}, {4, 2, 0}, 0, 1},
             {"a blueprint with a partner is not proposed for the car", {E(5), E(5)}, {4, 0, 0}, 0, 1},
             {"the higher pair wins", {W(2), E(4), W(2), E(4)}, {9, 9, 9}, 1, 3},
         }) {
        SCOPED_TRACE(c.what);
        tutorial->SetStep(8);  // introduced, Racing not passed: the hint draws an arrow
        upgrades->Store(UpgradeStatus(c.car[0], c.car[1], c.car[2]));
        MergeData d;
        d.costs.assign(kCells, Cost::Gratis());
        d.items = c.items;
        d.items.resize(kCells);
        // The cases share one world, so each Store must replace what the case before it left;
        // ShowHint is then called directly, without waiting for a frame.
        grid->Store(d);
        grid->ShowHint();
        const auto& points = hint->line->positions();
        ASSERT_EQ(points.size(), 11u);
        EXPECT_NEAR(glm::distance(points.front(), CellPosition(c.from)), 0, 1e-4f);
        const Platform::Vector3 end = c.to < 0 ? car->transform().position() : CellPosition(c.to);
        EXPECT_NEAR(glm::distance(points.back(), end), 0, 1e-4f);
        // Of the 11 points, index 5 is the middle one. It must lie above both ends, so the arrow
        // arches over the grid.
        EXPECT_GT(points[5].y, std::max(points.front().y, points.back().y));
    }
}

TEST_F(GridTest, AfterTheTutorialHintedBlueprintsHopWhenIdle) {
    Platform::GameObject* h = world().CreateObject("Hint");
    auto* hint = h->AddComponent<Hint>();
    hint->line = h->AddComponent<Platform::LineRenderer>();
    grid->hint = hint;
    Begin({E(3), E(3)});
    ASSERT_TRUE(hint->enabled());
    EXPECT_FALSE(hint->line->enabled());  // no arrow once the tutorial is over
    // Looks cell 0 up at each call and takes any running tween on its blueprint as a hop.
    auto hopping = [&] { return Platform::Tweens::IsTweening(&At(0)->transform()); };
    // At 30 frames a second, the 2 frames of Begin and these 140 make 4.73 s. The next 12 reach
    // 5.13 s, 30 more reach 6.13 s with the hop over, and the last 62 reach 8.2 s, just past the
    // second hop at about 8 s.
    Step(140);  // 4.7 s idle
    EXPECT_FALSE(hopping());
    Step(12);  // past 5 s
    EXPECT_TRUE(hopping());
    Step(30);
    EXPECT_FALSE(hopping());
    Step(62);  // 3 s after the first hop
    EXPECT_TRUE(hopping());
}
