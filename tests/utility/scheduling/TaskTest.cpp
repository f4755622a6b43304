/*
 * Steps a world by hand and counts how often scheduled actions have run, which pins down the frame
 * on which a delay or period ends. Schedule only ties an action to a runner; After, Every, Now or
 * Synchronously then starts it. Routines end when the task is cancelled through any copy, or when
 * the runner's object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "utility/scheduling/Task.h"

using namespace Racer;

using namespace Platform;
using Utility::Scheduling::Schedule;
using Utility::Scheduling::Task;

namespace {

struct Runner : Behaviour {};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    void StepFor(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest frame count, as a quotient just under a whole number
        // would otherwise lose a frame. One second at 0.1 gives about 10.5, so ten steps.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    Task Counting() {
        return Schedule(runner, [this] { ++runs; });
    }

    World world;
    Runner* runner = nullptr;
    int runs = 0;
};

TEST_F(TaskTest, ScheduleAloneRunsNothing) {
    Task t = Counting();
    StepFor(1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(t);
}

TEST_F(TaskTest, AfterRunsOnceOnTheFirstFrameTheDelayHasPassed) {
    Counting().After(1);
    // 0.25 is exact in binary, so the steps add up without rounding: 0.75 after three, exactly 1.0
    // after the fourth.
    for (int i = 0; i < 3; ++i) world.Step(0.25f);
    EXPECT_EQ(runs, 0);
    world.Step(0.25f);  // time 1.0
    EXPECT_EQ(runs, 1);
    StepFor(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, CancelBeforeTheDelayKeepsTheActionFromRunning) {
    Task t = Counting().After(2);
    StepFor(1);
    t.Cancel();
    EXPECT_FALSE(t);
    StepFor(3);
    EXPECT_EQ(runs, 0);
}

TEST_F(TaskTest, EveryRunsAtOnceThenOncePerPeriodUntilCancelled) {
    Task t = Counting();
    t.Every(1);
    EXPECT_EQ(runs, 1);  // within the call
    for (int i = 0; i < 3; ++i) world.Step(0.25f);
    EXPECT_EQ(runs, 1);
    world.Step(0.25f);  // time 1.0
    EXPECT_EQ(runs, 2);
    // Eight quarter steps are two more periods, so the count goes from 2 to 4.
    for (int i = 0; i < 8; ++i) world.Step(0.25f);
    EXPECT_EQ(runs, 4);
    t.Cancel();
    StepFor(5, 0.25f);
    EXPECT_EQ(runs, 4);
}

TEST_F(TaskTest, TimeScaleStretchesTheDelay) {
    Time::SetTimeScale(0.5f);
    Counting().After(0.5f);
    for (int i = 0; i < 3; ++i) world.Step(0.25f);  // 0.375 s of game time
    EXPECT_EQ(runs, 0);
    world.Step(0.25f);
    EXPECT_EQ(runs, 1);
    Time::SetTimeScale(1);
}

TEST_F(TaskTest, NowRunsOnALaterFrameNeverWithinTheCall) {
    Counting().Now();
    EXPECT_EQ(runs, 0);
    world.Step(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, SynchronouslyRunsWithinTheCallWhateverTheRunner) {
    // A disabled runner makes After and Every refuse to start, but does not hold back a
    // synchronous run.
    runner->SetEnabled(false);
    Counting().Synchronously();
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, InactiveOrDisabledRunnerLogsAndStartsNothing) {
    struct Case {
        const char* what;
        bool disable;
        bool deactivate;
        bool every;
    };
    const Case cases[] = {
        {"disabled, After", true, false, false},
        {"disabled, Every", true, false, true},
        {"inactive object, After", false, true, false},
        {"inactive object, Every", false, true, true},
    };
    for (const Case& c : cases) {
        auto* r = GameObject::Create("idle")->AddComponent<Runner>();
        if (c.disable) r->SetEnabled(false);
        if (c.deactivate) r->gameObject().SetActive(false);
        int count = 0;
        Task t = Schedule(r, [&count] { ++count; });
        // Capturing starts after the setup, so the one expected line can only come from the
        // attempt to start.
        LogCapture log;
        Task& returned = c.every ? t.Every(1) : t.After(1);
        // Even a refused start returns the same task, so calls can still be chained.
        EXPECT_EQ(&returned, &t) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].text, "[LUMEN] Runner is inactive, aborting...") << c.what;
        EXPECT_EQ(log.lines()[0].level, Log::Level::Error) << c.what;
        StepFor(2);
        EXPECT_EQ(count, 0) << c.what;
    }
}

TEST_F(TaskTest, DeactivatingTheRunnerStopsItsRoutines) {
    Counting().After(1);
    Counting().Every(1);
    // The one run is Every's, made within the call. The After due at one second is lost together
    // with the repeats.
    EXPECT_EQ(runs, 1);
    runner->gameObject().SetActive(false);
    StepFor(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, LivenessFollowsTheRunner) {
    EXPECT_FALSE(Task());
    Task t = Counting().Every(1);
    Task copy = t;
    EXPECT_TRUE(copy);
    world.Destroy(&runner->gameObject());
    world.Step(0.1f);
    EXPECT_FALSE(t);
    EXPECT_FALSE(copy);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskTest, CancelThroughACopyStopsTheRoutine) {
    Task t = Counting();
    // Copied before any routine exists, so cancelling through it works only if both handles share
    // their state.
    Task copy = t;
    t.Every(0.5f);
    copy.Cancel();
    StepFor(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t);
}

TEST_F(TaskTest, EachAfterStartsAnotherRoutine) {
    Task t = Counting();
    // Both delays count from now, so the runs fall at 0.5 s and 1 s; delays laid end to end would
    // put the second at 1.5 s.
    t.After(0.5f).After(1);
    StepFor(0.5f);
    EXPECT_EQ(runs, 1);
    StepFor(0.5f);
    EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, TimestampReadsTheUtcClock) {
    Time::SetUtcClock([] { return std::int64_t{1700000000}; });
    EXPECT_EQ(Utility::Scheduling::Timestamp(), 1700000000);
    EXPECT_EQ(Utility::Scheduling::Timestamp(*runner), 1700000000);
    Time::ResetUtcClock();
}

}  // namespace
