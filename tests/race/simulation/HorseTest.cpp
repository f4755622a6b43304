// The horse: it nudges the main camera's follower while it lives (each horse once, given back
// when it goes), its figure's "boost" is the driver's speed, and the gait's strides follow that
// speed up to a full gallop.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/Driver.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/Follower.h"
#include "race/simulation/Horse.h"
#include "world/HorseGait.h"
#include "world/HorseModel.h"

using namespace Racer;
using namespace Platform;

namespace {

constexpr float kDt = 1.0f / 30;

class HorseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        GameObject* cam = world.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        follower = cam->AddComponent<Follower>();
        follower->positionOffset = {0, 0.4f, -0.8f};
        driver = world.CreateObject("Driver")->AddComponent<Driver>();
    }
    Horse* AddHorse() {
        GameObject* go = world.CreateObject("Horse");
        auto* horse = go->AddComponent<Horse>();
        horse->animator = BuildHorseFigure(&go->transform());
        return horse;
    }
    World world;
    Follower* follower = nullptr;
    Driver* driver = nullptr;
};

TEST_F(HorseTest, EachHorseNudgesTheCameraOnceAndGivesItBack) {
    Horse* a = AddHorse();
    Horse* b = AddHorse();
    world.Step(kDt);
    EXPECT_EQ(a->f.get(), follower);
    EXPECT_EQ(a->driver.get(), driver);
    EXPECT_NEAR(follower->positionOffset.z, -0.8f + 2.5f, 1e-5f);
    EXPECT_NEAR(follower->rotationOffset.z, 2.5f, 1e-5f);
    EXPECT_NEAR(follower->positionOffset.y, 0.4f, 1e-6f);
    world.Step(kDt);  // no more on later frames
    EXPECT_NEAR(follower->positionOffset.z, 1.7f, 1e-5f);
    Destroy(&a->gameObject());
    world.Step(kDt);
    EXPECT_NEAR(follower->positionOffset.z, 0.45f, 1e-5f);
    Destroy(&b->gameObject());
    world.Step(kDt);
    EXPECT_NEAR(follower->positionOffset.z, -0.8f, 1e-5f);
    EXPECT_NEAR(follower->rotationOffset.z, 0, 1e-5f);
}

TEST_F(HorseTest, WithoutACameraFollowerItNudgesNothingAndStillRuns) {
    Destroy(&follower->gameObject());
    world.Step(kDt);
    Horse* horse = AddHorse();
    driver->Speed = 5;
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_FALSE(horse->f);
    EXPECT_FLOAT_EQ(horse->animator->boost, 5);
    Destroy(&horse->gameObject());
    world.Step(kDt);  // and goes without touching a follower it never had
}

// The stride advances by the driver's speed over the stride length, up to a full gallop; the
// legs swing wider the faster it goes and stand straight at a standstill.
TEST_F(HorseTest, TheGaitFollowsTheDriversSpeed) {
    Horse* horse = AddHorse();
    world.Step(kDt);
    HorseGait* gait = horse->animator.get();
    ASSERT_NE(gait, nullptr);
    struct Row {
        float speed;
        float cadence;  // strides per second
    };
    const Row rows[] = {{0, 0}, {1.2f, 0.5f}, {4.8f, 2.0f}, {6.24f, 2.6f}, {30, 2.6f}};
    float lastSwing = -1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        driver->Speed = row.speed;
        world.Step(kDt);  // the horse hands the speed on
        const float before = gait->phase;
        world.Step(kDt);
        EXPECT_FLOAT_EQ(gait->boost, row.speed);
        EXPECT_NEAR(std::fmod(gait->phase - before + 1, 1.0f), row.cadence * kDt, 1e-4f);
        const float swing = HorseGait::Swing(row.speed);
        EXPECT_GE(swing, lastSwing);
        lastSwing = swing;
    }
    EXPECT_EQ(HorseGait::Swing(0), 0);
    driver->Speed = 0;
    for (int i = 0; i < 3; ++i) world.Step(kDt);
    for (const auto& leg : gait->legs) {
        ASSERT_TRUE(leg);
        EXPECT_NEAR(Math3D::Angle(leg->localRotation, Quaternion(1, 0, 0, 0)), 0, 1e-3f);
    }
}

}  // namespace
