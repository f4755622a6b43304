/*
 * Builds the race scene in a headless world and follows one race from the countdown to a forfeit.
 * RaceData carries the cars, level and income into the scene, so it is filled before loading, and
 * it carries the outcome back out. Time moves only by explicit steps of a thirtieth of a second,
 * which makes each phase a count of steps.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/management/BoosterTracker.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "scenes/Race/RaceScene.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

// The assembled scene headless: the countdown starts the race, the opponent drives off on its
// own, and the forfeit button's action leaves for the workshop with nothing to pay.
TEST(RaceSceneTest, TheCountdownStartsTheRaceAndTheForfeitLeavesIt) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::World world;
    // An empty workshop is enough here: leaving the race needs a scene of that name to load, not
    // its contents.
    world.AddScene(SceneNames::Merge, [] {});
    world.AddScene(SceneNames::Race, [] { Scenes::BuildRace(7); });
    RaceData& data = RaceData::Current();
    data.myStatus = UpgradeStatus(3, 3, 3);
    data.opponentStatus = UpgradeStatus::ForLevel(2);
    data.level = 2;
    data.income = 5;
    data.speedFactor = 1;
    world.LoadSceneNow(world.SceneIndex(SceneNames::Race));
    world.time().fixedDeltaTime = 0.02f;
    Platform::GameObject* go = world.Find("Race System");
    ASSERT_NE(go, nullptr);
    RaceSystem* race = go->GetComponent<RaceSystem>();
    ASSERT_TRUE(race->finish);
    // After 120 steps, 4 s, the countdown must still be running; 30 more, 5 s in all, must see it
    // finished.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 30);
    EXPECT_TRUE(race->preparing());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30);
    ASSERT_TRUE(race->racing());
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);
    EXPECT_GT(race->opponents[0]->Speed, 5);
    EXPECT_GT(race->header->Opponent(), race->header->Progress());
    race->ExitRace();
    // The change of scene is checked only after one more step.
    world.Step(1.0f / 30);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    EXPECT_EQ(data.status, RaceStatus::Forfeit);
    EXPECT_FLOAT_EQ(data.reward, 0);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
}

}  // namespace
