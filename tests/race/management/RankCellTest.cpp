/*
 * Tests one row of a ranking list: what it shows when filled and how it moves. The cell is
 * assembled by hand in a bare world, without the race fixture. Tweens are attached to that world,
 * so stepping it is what advances the slide and the bounce, and positions are read from the cell's
 * anchored position between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "race/management/Flags.h"
#include "race/management/RankCell.h"

using namespace Racer;
using Platform::Vector2;

namespace {

class RankCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        // Must come before a test starts a move: the tweens run on this world's frames.
        Platform::Tweens::Attach(world);
        Platform::GameObject* go = world.CreateObject("Rank Cell");
        cell = go->AddComponent<RankCell>();
        cell->animTarget = go->AddComponent<Platform::UI::RectTransform>();
        cell->rankLabel = Label("Rank", go);
        cell->nameLabel = Label("Name", go);
        Platform::GameObject* flags = world.CreateObject("Flag Container", &go->transform());
        cell->flagContainer = flags;
        // Label is used here for its object with a RectTransform; the flag's Image is added beside
        // the Text.
        cell->flag = Label("Flag", flags)->gameObject().AddComponent<Platform::UI::Image>();
    }
    Platform::UI::Text* Label(const char* name, Platform::GameObject* parent) {
        Platform::GameObject* go = world.CreateObject(name, &parent->transform());
        go->AddComponent<Platform::UI::RectTransform>();
        return go->AddComponent<Platform::UI::Text>();
    }
    void StepFor(float seconds) {
        // The tolerance absorbs rounding in the summed frame times. 0.4 s is 24 frames, and a sum
        // ending a hair short of 0.4 would otherwise add a 25th.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    Vector2 At() const { return cell->animTarget->anchoredPosition; }

    static constexpr float dt = 1.0f / 60.0f;
    Platform::World world;
    RankCell* cell = nullptr;
};

// One cell refilled row after row, as a scrolling list reuses its cells: the player's row
// hides the flag and turns green, the next rival's row brings the flag and the colours back.
TEST_F(RankCellTest, FillShowsTheRankTheNameAndTheFlagOrThePlayersTint) {
    const Platform::Color rankPlain(1, 0.85f, 0.3f, 1), namePlain(0.9f, 0.9f, 0.95f, 1);
    // Set before the first Fill, as these are the colours the cell has to return to after the
    // player's row.
    cell->rankLabel->color = rankPlain;
    cell->nameLabel->color = namePlain;
    const Platform::Color green = RankCell::PlayerTint();
    EXPECT_NEAR(green.g, 0.8f, 1e-3f);
    EXPECT_NEAR(green.r, 0.8f * 0.33f, 1e-3f);
    EXPECT_NEAR(green.b, green.r, 1e-3f);
    struct Row {
        int rank;
        User user;
        const char* rankText;
        bool flagShown;
    };
    const Row rows[] = {
        {3, User("flag_07", "Marta"), "3.", true},
        {12, User("", "You"), "12.", false},
        {1, User("flag_02", "Ken"), "1.", true},
        {4, User("flag_11", ""), "4.", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rankText);
        cell->Fill(r.rank, r.user);
        EXPECT_EQ(cell->rankLabel->text, r.rankText);
        EXPECT_EQ(cell->nameLabel->text, r.user.name);
        EXPECT_EQ(cell->flagContainer->activeSelf(), r.flagShown);
        if (r.flagShown) EXPECT_EQ(cell->flag->sprite, Flags::Get(r.user.flag));
        EXPECT_EQ(cell->rankLabel->color, r.flagShown ? rankPlain : green);
        EXPECT_EQ(cell->nameLabel->color, r.flagShown ? namePlain : green);
    }
}

// Move waits 0.42 s, then overshoots on its way (out-elastic) and lands on the target; a wiggle
// during a move lands the move first, then bounces from there by up to 20 units and returns.
TEST_F(RankCellTest, MoveSlidesAfterAPauseAndWiggleEndsItThenBounces) {
    cell->Move(1, {0, -300});
    // 24 frames end inside the 0.42 s pause, so the cell has not left its place.
    StepFor(0.4f);
    EXPECT_EQ(At(), Vector2(0, 0));
    float lowest = 0;
    // The lowest point is tracked frame by frame because the overshoot is brief. The loop ends
    // about 1.07 s after Move, with the slide still running for Wiggle to cut short.
    for (int i = 0; i < 40; ++i) {
        world.Step(dt);
        lowest = std::min(lowest, At().y);
    }
    EXPECT_LT(lowest, -300.5f) << "out-elastic passes its target";
    cell->Wiggle();
    EXPECT_EQ(At(), Vector2(0, -300)) << "the running move is completed at once";
    StepFor(0.3f);
    EXPECT_EQ(At(), Vector2(0, -300)) << "the wiggle waits 0.36 s";
    float highest = -300;
    // One second of frames runs from 0.3 s to 1.3 s after Wiggle, covering the end of its wait and
    // the bounce.
    for (int i = 0; i < 60; ++i) {
        world.Step(dt);
        highest = std::max(highest, At().y);
        EXPECT_EQ(At().x, 0);
    }
    // Half the height is enough here, since sampling at 60 frames a second can miss the exact
    // peak; the next check holds the upper bound with a little room for rounding.
    EXPECT_GT(highest, -300 + 10);
    EXPECT_LE(highest, -300 + 20 + 1e-3f);
    StepFor(0.2f);
    EXPECT_EQ(At(), Vector2(0, -300));
}

}  // namespace
