/*
 * Checks how a stored progression drives the level, stage, labels and opponent, and how scenery
 * pieces stream past a moving car. The fixture builds an EnvironmentManager by hand on an inactive
 * object, with three places and a small user table. Begin stores a record and only then switches
 * the object on, after which the tests advance it with LevelUp or StageUp and read back the
 * manager and its two labels. The treadmill test uses no fixture: it has its own world, a stubbed
 * car and pieces that count their resets.
 */
#include <gtest/gtest.h>

#include "economy/Globals.h"
#include "economy/Vehicle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"
#include "world/EnvironmentElement.h"
#include "world/EnvironmentManager.h"
#include "world/Treadmill.h"

using namespace Racer;
using namespace Platform;

namespace {

EnvironmentPtr Place(const std::string& name) {
    auto e = std::make_shared<Environment>();
    e->name = name;
    return e;
}

class EnvironmentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(3);
        GameObject* go = world.CreateObject("Environment");
        // Inactive until Begin, so that places, users and labels are all filled in before the
        // manager starts up.
        go->SetActive(false);
        mgr = go->AddComponent<EnvironmentManager>();
        mgr->places = {Place("Meadow"), Place("Desert"), Place("Tundra")};
        mgr->users = std::make_shared<UserDB>();
        for (int i = 0; i < 300; ++i) mgr->users->names.push_back("name" + std::to_string(i));
        for (int i = 0; i < 30; ++i) mgr->users->flags.push_back("flag" + std::to_string(i));
        mgr->progressionLabel = world.CreateObject("Progress")->AddComponent<UI::Text>();
        mgr->placeLabel = world.CreateObject("Place")->AddComponent<UI::Text>();
    }
    // An empty optional stands for a new game. The step after activation runs one frame at 30 a
    // second, so the checks see a manager that has started.
    void Begin(std::optional<Progression> p) {
        mgr->Store(p);
        mgr->gameObject().SetActive(true);
        world.Step(1.0f / 30);
    }
    World world;
    EnvironmentManager* mgr = nullptr;
};

TEST_F(EnvironmentManagerTest, ANewGameStartsAtLevelOneInTheFirstPlace) {
    Begin(std::nullopt);
    EXPECT_EQ(mgr->level(), 1);
    EXPECT_EQ(mgr->stageNumber(), 0);
    EXPECT_EQ(mgr->stageName(), "Meadow");
    EXPECT_GE(mgr->progression.ID, 0);
    EXPECT_LE(mgr->progression.ID, 9999);
    EXPECT_EQ(mgr->progressionLabel->text, "0/5");
    EXPECT_EQ(mgr->placeLabel->text, "<size=16>Stage 1:</size>\nMeadow");
}

TEST_F(EnvironmentManagerTest, ProgressionOverStagesAndPlaces) {
    Begin(std::nullopt);
    // Wins add up from row to row. A stage takes five: the first two rows make 1 + 4 = 5 wins, so
    // count returns to 0 and placeID goes to 1. At each row level is 1 + 5 * placeID + count, as
    // in 1 + 15 + 3 = 19 for the last.
    struct Step {
        int wins;
        int level, count, placeID;
        const char* place;
        const char* progress;
        int stage;
    };
    const Step steps[] = {
        {1, 2, 1, 0, "Meadow", "1/5", 1},  {4, 6, 0, 1, "Desert", "0/5", 2},  {5, 11, 0, 2, "Tundra", "0/5", 3},
        {5, 16, 0, 3, "Meadow", "0/5", 4}, {3, 19, 3, 3, "Meadow", "3/5", 4},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.wins; ++i) mgr->LevelUp();
        EXPECT_EQ(mgr->level(), s.level);
        EXPECT_EQ(mgr->progression.count, s.count);
        EXPECT_EQ(mgr->progression.placeID, s.placeID);
        EXPECT_EQ(mgr->stageName(), s.place);
        EXPECT_EQ(mgr->progressionLabel->text, s.progress);
        // The place label is written when the place changes.
        EXPECT_EQ(mgr->placeLabel->text.rfind("<size=16>Stage ", 0), 0u);
    }
    // Skips a whole stage: level goes from 19 to 24 and placeID from 3 to 4. With three places, 4
    // wraps to index 1, Desert, while the label counts stages from one and shows 5.
    mgr->StageUp();
    EXPECT_EQ(mgr->level(), 24);
    EXPECT_EQ(mgr->progression.placeID, 4);
    EXPECT_EQ(mgr->placeLabel->text, "<size=16>Stage 5:</size>\nDesert");
}

TEST_F(EnvironmentManagerTest, OpponentIsFixedByThePlayerNumberAndProgress) {
    Progression p;
    p.ID = 100;
    p.count = 2;
    p.placeID = 1;
    // Agrees with the other fields: 1 + 5 * 1 + 2 = 7.
    p.level = 7;
    Begin(p);
    LogCapture log;
    const User u = mgr->GetOpponent();
    // Going through GetUser pins the number 263 itself, whatever names the table holds for it. One
    // win moves the number on by one, to 264.
    EXPECT_EQ(u.name, mgr->users->GetUser(263).name);
    EXPECT_EQ(u.flag, mgr->users->GetUser(263).flag);
    ASSERT_TRUE(u.status.has_value());
    EXPECT_EQ(*u.status, UpgradeStatus::ForLevel(7));
    EXPECT_TRUE(log.ContainsExactly("Level: 7"));
    // The same progression meets the same opponent; a won race moves on to another.
    EXPECT_EQ(mgr->GetOpponent().name, u.name);
    mgr->LevelUp();
    EXPECT_EQ(mgr->GetOpponent().name, mgr->users->GetUser(264).name);
}

TEST_F(EnvironmentManagerTest, UserTablePicksByTheWrappedIndex) {
    UserDB db;
    for (int i = 0; i < 50; ++i) db.names.push_back("n" + std::to_string(i));
    for (int i = 0; i < 30; ++i) db.flags.push_back("f" + std::to_string(i));
    const User u = db.GetUser(0);
    // Number 0 does not pick the first rows, and the name and flag come from different indices
    // because the two lists differ in length. Score and status stay unset here; GetOpponent is
    // what fills in the status.
    EXPECT_EQ(u.name, "n3");
    EXPECT_EQ(u.flag, "f13");
    EXPECT_EQ(u.score, 0);
    EXPECT_FALSE(u.status.has_value());
    // A number whose product wraps round still lands in the table.
    const int i = UserDB::IndexFor(2'000'000'000, 50);
    // A signed remainder can be negative, so the lower bound needs its own check; 50 rows allow 0
    // to 49.
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 50);
}

TEST_F(EnvironmentManagerTest, OutOfRangeRecordsStartANewProgression) {
    for (Progression bad : {Progression{}, Progression{}}) {
        // Levels count from one, so 0 is out of range. Begin is not called in this test: Store has
        // to reject the record by itself, while the object is still inactive.
        bad.level = 0;
        LogCapture log;
        mgr->Store(bad);
        EXPECT_EQ(mgr->level(), 1);
        EXPECT_EQ(mgr->progression.count, 0);
        EXPECT_FALSE(log.lines().empty());
    }
    Progression neg;
    // More than the five races of a stage, so the count starts again at 0.
    neg.count = 7;
    mgr->Store(neg);
    EXPECT_EQ(mgr->progression.count, 0);
}

// A scenery piece that counts its re-dressings.
struct Piece : EnvironmentElement {
    int resets = 0;
    void Reset(const EnvironmentPtr& e) override {
        // The base class records the environment, which the treadmill test compares with the
        // mill's own.
        EnvironmentElement::Reset(e);
        ++resets;
    }
};

struct FixedSpeed : Vehicle {
    // Zero acceleration keeps Speed at the value the test sets, which makes the distance per frame
    // predictable.
    Vector3 Acceleration() const override { return {}; }
    void Suspend(float, float) override {}
};

TEST(TreadmillTest, PiecesStreamBackAndWrapReDressed) {
    Log::SetConsole(false);
    World world;
    GameObject* root = world.CreateObject("Treadmill");
    auto* mill = root->AddComponent<Treadmill>();
    auto* car = world.CreateObject("Car")->AddComponent<FixedSpeed>();
    car->Speed = 60;  // 2 units per frame at 30 frames a second
    mill->car = car;
    mill->env = Place("Desert");
    GameObject* a = world.CreateObject("A", &root->transform());
    // One frame takes the piece from -99 to -101, and it reappears at 99, which is 200 further on.
    // Only z wraps; x and y must come through unchanged.
    a->transform().localPosition = {3, 1, -99};
    auto* pa = a->AddComponent<Piece>();
    GameObject* b = world.CreateObject("B", &root->transform());
    b->transform().localPosition = {0, 0, 50};
    auto* pb = b->AddComponent<Piece>();
    world.Step(1.0f / 30);
    EXPECT_NEAR(mill->displacement, 2, 1e-4f);
    EXPECT_NEAR(a->transform().localPosition.z, 99, 1e-3f);
    EXPECT_EQ(a->transform().localPosition.x, 3);
    EXPECT_EQ(a->transform().localPosition.y, 1);
    EXPECT_EQ(pa->resets, 1);
    EXPECT_EQ(pa->env, mill->env);
    // Moves 50 - 2 = 48 without wrapping, so this piece must not be reset.
    EXPECT_NEAR(b->transform().localPosition.z, 48, 1e-3f);
    EXPECT_EQ(pb->resets, 0);
}

}  // namespace
