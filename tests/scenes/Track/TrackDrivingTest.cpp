// The Track scene, headless: the player's car is built from its tiers on the generated track,
// drives off with no key held, and the chase camera keeps behind it.
#include <gtest/gtest.h>

#include "merge/CarBuilder.h"
#include "merge/Mount.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/Engine.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/WheelManager.h"
#include "scenes/Scenes.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackKeys.h"
#include "tests/scenes/Track/StartTrack.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

using TrackTesting::StartTrack;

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

namespace {

// Left and right steer through the "Horizontal" axis; the car drives unless down is held.
TEST(TrackKeysTest, ArrowsSteerAndDownHolds) {
    Log::SetConsole(false);
    World world;
    auto* keys = world.CreateObject("Keys")->AddComponent<Scenes::TrackKeys>();
    Input::Play(InputScript().KeyDown(2, KeyCode::LeftArrow).KeyDown(20, KeyCode::DownArrow));
    world.Step(1.0f / 30);
    EXPECT_TRUE(keys->intent());
    EXPECT_EQ(keys->dx(), 0);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30);
    EXPECT_LT(keys->dx(), -0.5f);
    EXPECT_TRUE(keys->intent());
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30);
    EXPECT_FALSE(keys->intent());
}

// An opponent's car is built from its own tiers and wears its own colour.
TEST(RaceCarTemplateTest, BuildsFromTiersInItsOwnColour) {
    Log::SetConsole(false);
    World world;
    Scenes::RaceCarLook look;
    look.tiers = {3, 8, 2};
    look.paint = Color(0.9f, 0.2f, 0.2f, 1);
    GameObject* go = Scenes::MakeRaceCar(look);
    auto* track = world.CreateObject("Track")->AddComponent<Spline>();
    auto* car = go->GetComponent<RaceCar>();
    car->track = track;
    go->GetComponent<CarBuilder>()->Build(1);
    Scenes::PaintBody(*go, look);
    ASSERT_TRUE(car->wheels);
    EXPECT_EQ(car->wheels->tier, 8);
    EXPECT_EQ(car->engine->tier, 3);
    EXPECT_GT(car->wheels->frontRadius, 0.32f);  // tier 8 wheels lift the body
    EXPECT_GT(car->transform().GetChild(0)->localPosition.y, -0.5f);
    auto* builder = go->GetComponent<CarBuilder>();
    for (auto* r : builder->body->gameObject().GetComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(r->GetColor(), *look.paint);
    EXPECT_FLOAT_EQ(car->build, static_cast<float>(builder->Constitution()));
    EXPECT_FLOAT_EQ(car->traction, static_cast<float>(builder->Handling()));
    // The hitbox takes the body's size.
    EXPECT_GT(car->motor->hitbox->size().z, 3);
}

}  // namespace
