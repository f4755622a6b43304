// The player's sense of speed on the Track scene, headless and seeded: the streaks show only
// while nitro burns (and the field of view widens with it), a landing after a flight shakes the
// camera for a moment and leaves a dust puff that removes itself.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Scenes.h"
#include "scenes/Track/LandingEffects.h"
#include "scenes/Track/SpeedLines.h"
#include "tests/scenes/Track/StartTrack.h"
#include "world/AutoDestruct.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 30;

RaceCar* StartTrack(World& world) {
    return TrackTesting::StartTrack(world, 4);
}

TEST(SpeedFeelTest, StreaksAndAWiderViewFollowTheNitro) {
    Log::SetConsole(false);
    World world;
    RaceCar* car = StartTrack(world);
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->cam);
    auto* lines = world.FindObjectOfType<Scenes::SpeedLines>();
    ASSERT_NE(lines, nullptr);
    auto* streaks = lines->GetComponent<MeshRenderer>();
    ASSERT_NE(streaks, nullptr);
    for (int i = 0; i < 90; ++i) world.Step(kFrame);  // up to speed, no nitro
    EXPECT_FALSE(streaks->enabled()) << "streaks without nitro";
    const float plainFov = car->cam->fieldOfView;

    car->SetNo2(2);
    float strongest = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step(kFrame);
        strongest = std::max(strongest, lines->strength);
    }
    EXPECT_TRUE(streaks->enabled());
    EXPECT_GT(strongest, 0.8f);
    EXPECT_GT(car->cam->fieldOfView, plainFov + 3) << "no field-of-view kick under nitro";

    car->SetNo2(0);
    for (int i = 0; i < 45; ++i) world.Step(kFrame);
    EXPECT_FALSE(streaks->enabled()) << "the streaks outlast the nitro";
    EXPECT_EQ(lines->strength, 0);
}

// The share of the effect: none standing still or without nitro, full with enough of both.
TEST(SpeedFeelTest, TheStreaksStrengthGrowsWithNitroAndSpeed) {
    struct Case {
        float no2, speed, low, high;
    };
    const Case cases[] = {
        {0, 40, 0, 0}, {1, 0, 0, 0}, {1, 40, 1, 1}, {0.25f, 40, 0.49f, 0.51f}, {1, 10, 0.49f, 0.51f}, {5, 80, 1, 1},
    };
    for (const Case& c : cases) {
        const float w = Scenes::SpeedLines::Wanted(c.no2, c.speed);
        EXPECT_GE(w, c.low) << c.no2 << " " << c.speed;
        EXPECT_LE(w, c.high) << c.no2 << " " << c.speed;
    }
}

TEST(SpeedFeelTest, ALandingAfterAFlightShakesTheCameraAndRaisesDustThatGoesAway) {
    Log::SetConsole(false);
    World world;
    RaceCar* car = StartTrack(world);
    ASSERT_NE(car, nullptr);
    auto* landing = car->GetComponent<Scenes::LandingEffects>();
    ASSERT_NE(landing, nullptr);
    ASSERT_TRUE(landing->camera);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    ASSERT_TRUE(car->grounded());
    EXPECT_EQ(world.FindObjectOfType<AutoDestruct>(), nullptr);

    // Thrown up high: a long flight, then the landing.
    Rigidbody& body = *car->Motor()->body;
    body.SetPosition(body.position() + Vector3(0, 12, 0));
    int frames = 0;
    while (car->grounded() && frames < 10) world.Step(kFrame), ++frames;
    ASSERT_FALSE(car->grounded()) << "the car never left the ground";
    float biggest = 0;
    for (frames = 0; frames < 120 && !world.FindObjectOfType<AutoDestruct>(); ++frames) world.Step(kFrame);
    ASSERT_NE(world.FindObjectOfType<AutoDestruct>(), nullptr) << "no dust on landing";
    for (int i = 0; i < 6; ++i) {
        world.Step(kFrame);
        biggest = std::max(biggest, glm::length(landing->camera->localPosition));
    }
    EXPECT_GT(biggest, 0.05f) << "the camera did not shake";
    for (int i = 0; i < 75; ++i) world.Step(kFrame);
    EXPECT_EQ(landing->camera->localPosition, Vector3(0)) << "the shake did not die away";
    EXPECT_EQ(world.FindObjectOfType<AutoDestruct>(), nullptr) << "the dust stayed";
}

}  // namespace
