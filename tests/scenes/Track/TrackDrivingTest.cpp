// The Track scene, headless: the player's car is built from its tiers on the generated track,
// drives off with no key held, and the chase camera keeps behind it.
#include <gtest/gtest.h>

#include "merge/CarBuilder.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/WheelManager.h"
#include "scenes/Scenes.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

RaceCar* StartTrack(World& world, int seed) {
    Scenes::Boot boot;
    boot.scene = SceneNames::Track;
    boot.seed = seed;
    if (!Scenes::Start(world, boot)) return nullptr;
    return world.FindObjectOfType<RaceCar>();
}

TEST(TrackDrivingTest, ThePlayersCarDrivesOffFollowedByTheCamera) {
    Log::SetConsole(false);
    World world;
    RaceCar* car = StartTrack(world, 4);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->running);
    ASSERT_TRUE(car->wheels);
    ASSERT_TRUE(car->engine);
    EXPECT_EQ(car->wheels->tier, 5);
    EXPECT_FLOAT_EQ(car->MaxSpeed(), car->GetComponent<CarBuilder>()->MaxSpeed(1));
    const float start = car->sample.distance;
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 30);
    EXPECT_GT(car->sample.distance - start, 50);
    EXPECT_GT(car->Speed, 15);
    EXPECT_TRUE(car->grounded());
    ASSERT_TRUE(car->dolly);
    const Vector3 toCamera = car->dolly->transform().position() - car->transform().position();
    EXPECT_LT(glm::dot(toCamera, car->sample.tangent), -4);  // behind
    EXPECT_GT(toCamera.y, 1);                                // above
    EXPECT_LT(glm::length(toCamera), 25);
}

// The same seed drives the same way.
TEST(TrackDrivingTest, TheSameSeedDrivesTheSameWay) {
    Log::SetConsole(false);
    Vector3 ends[2];
    for (auto& end : ends) {
        World world;
        RaceCar* car = StartTrack(world, 9);
        ASSERT_NE(car, nullptr);
        for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);
        end = car->motor->position();
    }
    EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
