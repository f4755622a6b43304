// The speedometer fits the player's car: in the race scene its dial is fitted to the built car,
// and for slow and fast cars alike the needle stands past the top of the dial at the car's top
// speed and near the end of it at the nitro's top speed (the car's real speeds: about 0.95 and
// 1.25 times its top speed), instead of the fixed dial where a first car barely moves it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/management/RaceSystem.h"
#include "race/management/speedOMeter.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Race/SpeedometerRange.h"
#include "tests/scenes/Race/OpenRace.h"

using namespace Racer;

namespace {

// The needle's angle once settled at `speed`, on a dial fitted to a car of `top` speed.
float SettledNeedle(float top, float speed) {
    Platform::World world;
    Platform::Random::InitState(3);
    auto* car = world.CreateObject("Car")->AddComponent<RaceCar>();  // no motor: it stays as set
    car->speed = top;
    auto* meter = world.CreateObject("Meter")->AddComponent<speedOMeter>();
    meter->vehicle = car;
    Scenes::AttachSpeedometerRange(*meter, *car);
    car->Speed = speed;
    for (int i = 0; i < 200; ++i) world.Step(1.0f / 30);
    return meter->needlePoint;
}

TEST(SpeedometerRangeTest, TheNeedleSweepsTheDialForSlowAndFastCars) {
    Platform::Log::SetConsole(false);
    // Top speeds from the lowest tiers to the highest.
    for (float top : {22.0f, 31.0f, 39.0f, 69.0f}) {
        SCOPED_TRACE(top);
        // 90 is the needle at rest (left), 0 straight up, -90 right.
        const float cruising = SettledNeedle(top, 0.95f * top);
        EXPECT_LT(cruising, -30) << "the needle does not reach past the top at the car's top speed";
        EXPECT_GT(cruising, -80);
        const float boosted = SettledNeedle(top, 1.25f * top);
        EXPECT_LT(boosted, -85) << "room left unused under nitro";
        EXPECT_GT(boosted, -115) << "the needle beyond the end of the dial";
        EXPECT_LT(boosted, cruising);
    }
}

TEST(SpeedometerRangeTest, TheRaceFitsTheDialToThePlayersBuiltCar) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::World world;
    RaceTesting::OpenRace(world);
    auto* race = world.Find("Race System")->GetComponent<RaceSystem>();
    for (int i = 0; i < 200 && !race->racing(); ++i) world.Step(1.0f / 30);
    ASSERT_TRUE(race->racing());
    auto* meter = world.FindObjectOfType<speedOMeter>();
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(race->me);
    EXPECT_GT(race->me->MaxSpeed(), 20);
    EXPECT_FLOAT_EQ(meter->fullScale, Scenes::SpeedometerRange::FullScale(race->me->MaxSpeed()));
}

}  // namespace
