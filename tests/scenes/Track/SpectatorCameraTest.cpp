// The Track scene with the AI driving both cars, headless and seeded: over a whole lap and into
// the next, its camera keeps the player's car in the picture and mostly clear of the rival,
// and the cars never run off the end of the road (they start a new lap before it).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceFocus.h"
#include "scenes/Scenes.h"
#include "scenes/Track/SpectatorCamera.h"
#include "scenes/Track/TrackLoop.h"
#include "scenes/Track/TrackScene.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

TEST(SpectatorCameraTest, TheWatchedCarStaysInThePictureOverALap) {
    Log::SetConsole(false);
    Screen::SetSize(540, 960);
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        World world;
        Scenes::Boot boot;
        boot.scene = SceneNames::Track;
        boot.seed = seed;
        boot.aiVsAi = true;
        ASSERT_TRUE(Scenes::Start(world, boot));
        auto* loop = world.FindObjectOfType<Scenes::TrackLoop>();
        ASSERT_NE(loop, nullptr);
        ASSERT_EQ(loop->cars.size(), 2u);
        RaceCar* car = loop->cars[0].car.get();
        RaceCar* rival = loop->cars[1].car.get();
        ASSERT_TRUE(car && rival && car->cam);
        EXPECT_NE(world.FindObjectOfType<RaceFocus>(), nullptr) << "the camera has no focus to look at";
        Camera& cam = *car->cam;
        const Spline& track = *loop->track;

        int samples = 0, outOfPicture = 0, hidden = 0, offRoad = 0;
        for (int frame = 0; frame < 2700 && loop->laps < 1; ++frame) {
            world.Step(1.0f / 30);
            if (frame < 15 || frame % 5 != 0) continue;  // the rig settles behind the car first
            ++samples;
            const Vector3 at = car->Motor()->position();
            const Vector3 v = cam.WorldToViewportPoint(at);
            if (v.z <= 0 || v.x < 0.05f || v.x > 0.95f || v.y < 0.05f || v.y > 0.95f) ++outOfPicture;
            if (Scenes::SpectatorCamera::InTheWay(cam.transform().position(), at, rival->Motor()->position(), 1.2f))
                ++hidden;
            const CurveSample s = track.GetProjectionSample(at - track.transform().position());
            if (std::fabs(glm::dot(at - s.location, s.binormal)) > Scenes::kRoadHalfWidth + 1) ++offRoad;
        }
        EXPECT_EQ(loop->laps, 1) << "the cars never reached the track's end";
        ASSERT_GT(samples, 100);
        EXPECT_EQ(outOfPicture, 0) << "of " << samples;
        EXPECT_LE(hidden, samples / 20) << "the rival hid the car too often, of " << samples;
        EXPECT_EQ(offRoad, 0) << "of " << samples;
    }
}

TEST(SpectatorCameraTest, WhatCountsAsInTheWay) {
    struct Case {
        Vector3 blocker;
        bool inTheWay;
    };
    const Vector3 eye(0, 0, 0), target(0, 0, 10);
    const Case cases[] = {
        {{0, 0, 5}, true},     // on the line
        {{1.5f, 0, 5}, true},  // near it
        {{3, 0, 5}, false},    // beside it
        {{0, 0, -1}, false},   // behind the eye
        {{0, 0, 11}, false},   // beyond the target
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scenes::SpectatorCamera::InTheWay(eye, target, c.blocker, 2), c.inTheWay)
            << c.blocker.x << "," << c.blocker.z;
    EXPECT_FALSE(Scenes::SpectatorCamera::InTheWay(eye, eye, {0, 0, 0}, 2)) << "no line to block";
}

}  // namespace
