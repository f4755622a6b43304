#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "save/SaveSystem.h"
#include "tests/integration/WorkshopSession.h"
#include "tutorial/Tutorial.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

class WorkshopSessionTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Use(nullptr); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

// The scripted player from a new game with a fixed seed gets every part to tier 4.
TEST_F(WorkshopSessionTest, ScriptedPlayerReachesTierFourOnEveryKind) {
    WorkshopSession s(1);
    s.Frames(10000);
    const auto report = nlohmann::json::parse(s.player->Report());
    EXPECT_EQ(report["frames"], 10000);
    for (const char* kind : {"engine", "wheels", "body"}) EXPECT_GE(report["tiers"][kind].get<int>(), 4) << kind;
    EXPECT_GE(report["tutorialStep"].get<int>(), 7);
    EXPECT_GT(report["saves"].get<int>(), 0);
    EXPECT_GT(report["incomeLevel"].get<int>(), 1);
}

// Save, rebuild from the store, compare — after every gesture of the session once the tutorial's
// first chapter is passed; before that nothing of the workshop is written at all.
TEST_F(WorkshopSessionTest, EveryStepSurvivesASaveAndARebuild) {
    WorkshopSession s(2);
    int frame = 0;
    while (Tutorial::Step < 7 && frame < 3000) {
        s.Frames(1);
        ++frame;
        if (Tutorial::Step >= 7) break;
        for (const char* key : SaveSystem::WorkshopKeys())
            ASSERT_FALSE(PlayerPrefs::HasKey(key)) << key << " @" << frame;
    }
    ASSERT_GE(Tutorial::Step, 7) << s.player->Report();
    const int frames = WorkshopSession::FramesFromEnvironment(600);
    int rebuilds = 0;
    long long lastFrame = -1;
    for (int i = 0; i < frames; ++i) {
        s.Frames(1);
        // Between gestures, as a player putting the phone away.
        if (!s.player->idle() || Time::frameCount() == lastFrame) continue;
        SaveSystem::Save();
        const WorkshopState before = CaptureWorkshop();
        s.Rebuild();
        // Read before the next frame, whose touches may already pick a blueprint up.
        const WorkshopState after = CaptureWorkshop();
        s.Frames(1);
        lastFrame = Time::frameCount();
        ASSERT_TRUE(before.found && after.found);
        ASSERT_EQ(before, after) << "after " << rebuilds << " rebuilds\nsaved:\n"
                                 << before.text << "restored:\n"
                                 << after.text;
        ++rebuilds;
    }
    EXPECT_GT(rebuilds, frames / 20);
}

}  // namespace
