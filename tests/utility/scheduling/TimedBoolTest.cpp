#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/World.h"
#include "utility/scheduling/TimedBool.h"

using namespace Racer;

using namespace Platform;
using Utility::Scheduling::For;
using Utility::Scheduling::TimedBool;

namespace {

class TimedBoolTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    // Steps a frame, then advances the flag, as its owner would.
    bool Frame(TimedBool& b, float dt) {
        world.Step(dt);
        return b.OnUpdate();
    }
    World world;
};

TEST_F(TimedBoolTest, CountdownsFlipOnTheFrameTheTimeRunsOut) {
    struct Case {
        TimedBool flag;
        float dt;
        std::vector<bool> frames;  // OnUpdate results, frame by frame
    };
    Case cases[] = {
        {For(true, 1), 0.25f, {true, true, true, false, false}},
        {For(false, 0.5f), 0.2f, {false, false, true}},
        // Frames longer than the engine's longest frame count as the longest.
        {For(true, 1), 1.0f, {true, true, false}},
        {TimedBool(std::pair{true, 0.375f}), 0.125f, {true, true, false}},
        {For(true, 0), 0.1f, {false}},
        // A plain flag never changes by itself.
        {TimedBool(true), 0.25f, std::vector<bool>(300, true)},
    };
    for (Case& c : cases) {
        const bool initial = c.flag;
        for (size_t i = 0; i < c.frames.size(); ++i)
            ASSERT_EQ(Frame(c.flag, c.dt), c.frames[i]) << "frame " << i << " of a flag starting " << initial;
    }
}

TEST_F(TimedBoolTest, ZeroDurationHoldsUntilTheFirstUpdate) {
    TimedBool b = For(true, 0);
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_TRUE(b);
    EXPECT_FALSE(b.OnUpdate());
}

TEST_F(TimedBoolTest, TimeLeftNeverGoesBelowZero) {
    TimedBool b = For(true, 0.25f);
    Frame(b, 0.2f);
    EXPECT_FLOAT_EQ(b.left(), 0.05f);
    EXPECT_FLOAT_EQ(b.elapsed(), 0.2f);
    Frame(b, 0.2f);
    EXPECT_EQ(b.left(), 0.0f);
    EXPECT_FLOAT_EQ(b.elapsed(), 0.25f);
}

TEST_F(TimedBoolTest, ResetRestoresTheInitialValueAndTheFullDuration) {
    TimedBool b = For(true, 0.2f);
    Frame(b, 0.3f);
    ASSERT_FALSE(b);
    b.Reset();
    EXPECT_TRUE(b);
    EXPECT_EQ(b.elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(b.left(), 0.2f);
    EXPECT_FLOAT_EQ(b.duration(), 0.2f);
    // Re-armed: it counts down again.
    EXPECT_TRUE(Frame(b, 0.1f));
    EXPECT_FALSE(Frame(b, 0.1f));
}

TEST_F(TimedBoolTest, FlipEndsAtOnceButKeepsTheTimeLeft) {
    TimedBool b = For(false, 2);
    Frame(b, 0.25f);
    b.Flip();
    EXPECT_TRUE(b);
    EXPECT_FLOAT_EQ(b.left(), 1.75f);
    // Flipping again stays at the target; only Reset brings the initial value back.
    b.Flip();
    EXPECT_TRUE(b.value());
}

TEST_F(TimedBoolTest, ScaledTimeDrivesTheCountdown) {
    TimedBool b = For(true, 1);
    Time::SetTimeScale(0.5f);
    // 0.125 s of game time per frame: eight frames to run out.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Frame(b, 0.25f)) << "frame " << i;
    EXPECT_FALSE(Frame(b, 0.25f));
    Time::SetTimeScale(1);
}

}  // namespace
