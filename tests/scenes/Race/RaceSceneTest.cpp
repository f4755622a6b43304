/*
 * Runs the built race scene headless in fixed steps of 1/30 second and checks how a race starts
 * and how it is left. One test leaves through the race system's own exit call, the other through
 * the quit question, raised first by the button and then by the back key. Both take the current
 * race data before stepping and read the outcome from it once the workshop scene is active.
 * Buttons are pressed by invoking their action directly, so no touch position is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/management/BoosterTracker.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "scenes/Race/RaceScene.h"
#include "tests/scenes/Race/OpenRace.h"
#include "ui/QuestionBox.h"
#include "ui/TapButton.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

// The assembled scene headless: the countdown starts the race, the opponent drives off on its
// own, and the forfeit button's action leaves for the workshop with nothing to pay.
TEST(RaceSceneTest, TheCountdownStartsTheRaceAndTheForfeitLeavesIt) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::World world;
    RaceTesting::OpenRace(world);
    RaceData& data = RaceData::Current();
    Platform::GameObject* go = world.Find("Race System");
    ASSERT_NE(go, nullptr);
    RaceSystem* race = go->GetComponent<RaceSystem>();
    ASSERT_TRUE(race->finish);
    // 120 steps make 4 seconds, still within the countdown; 30 more make 5, by when the race must
    // be on.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 30);
    EXPECT_TRUE(race->preparing());
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30);
    ASSERT_TRUE(race->racing());
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);
    EXPECT_GT(race->opponents[0]->Speed, 5);
    // No input is given, so the player's car must trail the opponent after these three seconds.
    EXPECT_GT(race->header->Opponent(), race->header->Progress());
    race->ExitRace();
    // The change of scene asked for by the exit is looked for after one more step.
    world.Step(1.0f / 30);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    EXPECT_EQ(data.status, RaceStatus::Forfeit);
    EXPECT_FLOAT_EQ(data.reward, 0);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
}

}  // namespace

namespace {

// A button of the race scene by name, found among inactive objects too.
TapButton* ButtonNamed(Platform::World& world, const std::string& name) {
    // The first match wins; null comes back when no button bears the name.
    for (TapButton* b : world.FindObjectsOfType<TapButton>(true))
        if (b->gameObject().name == name) return b;
    return nullptr;
}

// QUIT and the back key ask first: a no races on at the normal pace, a yes forfeits.
TEST(RaceSceneTest, QuitAndTheBackKeyAskBeforeForfeiting) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::World world;
    RaceTesting::OpenRace(world);
    RaceData& data = RaceData::Current();
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 30);
    auto* quit = world.FindObjectOfType<QuestionBox>(true);
    TapButton* forfeit = ButtonNamed(world, "Forfeit Button");
    ASSERT_TRUE(quit && forfeit);

    forfeit->OnButtonPress.Invoke();
    world.Step(1.0f / 30);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Race) << "QUIT forfeited without asking";
    ASSERT_TRUE(quit->asking());
    ButtonNamed(world, "No Button")->OnButtonPress.Invoke();
    // Three seconds of steps give the pace time to return to within 0.05 of normal after the
    // answer.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);
    EXPECT_FALSE(quit->asking());
    EXPECT_NEAR(Platform::Time::timeScale(), 1, 0.05f);

    // The script takes absolute frame numbers, so they are counted from the current frame: the key
    // goes down in the first of the two steps below and up in the second.
    Platform::Input::Play(Platform::InputScript()
                              .KeyDown(world.time().frameCount + 1, Platform::KeyCode::Escape)
                              .KeyUp(world.time().frameCount + 2, Platform::KeyCode::Escape));
    world.Step(1.0f / 30);
    world.Step(1.0f / 30);
    ASSERT_TRUE(quit->asking()) << "the back key in a race asks whether to quit";
    ButtonNamed(world, "Yes Button")->OnButtonPress.Invoke();
    world.Step(1.0f / 30);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    EXPECT_EQ(data.status, RaceStatus::Forfeit);
    EXPECT_NEAR(Platform::Time::timeScale(), 1, 0.01f) << "the workshop came back at the question's slow pace";
}

}  // namespace
