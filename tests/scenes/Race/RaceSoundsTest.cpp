// The assembled race sounds its moments: a beep for the red and the yellow light and the go
// tone on green, both engines running, then the jingle of the result and, after a win, the
// lucky wheel's ticks.
#include <gtest/gtest.h>

#include <utility>

#include "audio/CollisionSound.h"
#include "audio/EngineSound.h"
#include "audio/GameAudio.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Race/RaceScene.h"
#include "tests/audio/SoundLog.h"
#include "tests/scenes/Race/OpenRace.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

TEST(RaceSoundsTest, TheCountdownTheEnginesAndTheResultSound) {
    Platform::Log::SetConsole(false);
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Platform::PlayerPrefs::Use(nullptr);
        Platform::World world;
        Testing::SoundLog log(world);
        RaceTesting::OpenRace(world);
        RaceSystem* race = world.Find("Race System")->GetComponent<RaceSystem>();

        for (int i = 0; i < 150; ++i) world.Step(1.0f / 30);
        ASSERT_TRUE(race->racing());
        EXPECT_EQ(log.started(Sound::StartBeep), 2);
        EXPECT_EQ(log.started(Sound::Go), 1);
        Platform::Mixer& mixer = GameAudio::Get().mixer();
        EXPECT_EQ(mixer.voicesOf(GameAudio::Get().clip(Sound::Engine).get()), 2) << "both cars";
        // The rival is heard from the player's car, the player's own car from nowhere.
        auto heard = [](RaceCar& car) {
            auto* engine = car.gameObject().GetComponent<EngineSound>();
            auto* knock = car.Motor()->gameObject().GetComponent<CollisionSound>();
            return std::pair(engine && engine->listener, knock && knock->listener);
        };
        for (const auto& car : race->opponents) EXPECT_EQ(heard(*car), std::pair(true, true));
        EXPECT_EQ(heard(*race->me), std::pair(false, false));

        race->FinishRace(win);
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 30);
        EXPECT_EQ(log.started(Sound::Win), win ? 1 : 0);
        EXPECT_EQ(log.started(Sound::Lose), win ? 0 : 1);
        if (win)
            EXPECT_GE(log.started(Sound::WheelTick), 2) << "the swinging needle crosses zones";
        else
            EXPECT_EQ(log.started(Sound::WheelTick), 0) << "no wheel after a loss";
        EXPECT_EQ(log.started(Sound::StartBeep), 2) << "no beep after the start";
    }
}

}  // namespace
