/*
 * Checks how taps, speed changes and passing frames act on the car, the tutorial, the wallet and
 * the vibration. Each test calls Build first, because the car, driver and income pointers stay
 * null until then. Effects that need time are brought on with Frames, at 1/30 s a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "economy/Globals.h"
#include "tests/economy/IdleFixture.h"
#include "ui/ToggleButton.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

class CarDriverTest : public IdleFixture {};

TEST_F(CarDriverTest, BaseSpeedFromMountedPowerAndItsFloor) {
    Build(7);
    EXPECT_FLOAT_EQ(car->speed, 5);
    const float T = 6 / Car::mph;
    EXPECT_NEAR(T, 2.68f, 0.01f);
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // The floor is half of T, about 1.34, and must hold in each of 300 frames; 1e-5 allows for
        // float rounding.
        ASSERT_GE(car->Speed, T * 0.5f - 1e-5f);
    }
    car->AdjustSpeed(3);
    EXPECT_FLOAT_EQ(car->speed, 5 * std::pow(1.1f, 3.0f));
    EXPECT_FLOAT_EQ(car->stabilize, car->speed / 8.9477f);
}

TEST_F(CarDriverTest, BoostIsLimitedAndDecaysFivePercentAFrame) {
    Build(7);
    driver->OnTap(false);
    EXPECT_FLOAT_EQ(car->boost(), 8.8f);
    for (int i = 0; i < 5; ++i) driver->OnTap(false);
    // A second tap of 8.8 would already pass the limit of 15, so the later taps add nothing.
    EXPECT_FLOAT_EQ(car->boost(), 15);
    Frames(1);
    EXPECT_FLOAT_EQ(car->boost(), 15 * 0.95f);
    car->AdjustRawSpeed(70);
    // The old boost is cleared so that the 14 comes from one tap alone; at speed 5 the same tap
    // gave 8.8.
    car->SetBoost(0);
    driver->OnTap(false);
    EXPECT_FLOAT_EQ(car->boost(), 14);
}

TEST_F(CarDriverTest, StoppedCarLosesHalfItsThrottleEachFrame) {
    Build(7);
    car->stopped = true;
    Frames(1);
    EXPECT_FLOAT_EQ(car->gas, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(car->gas, 0.25f);
}

TEST_F(CarDriverTest, Suspension) {
    Build(7);
    car->Suspend(0.4f, 0.4f);
    EXPECT_FLOAT_EQ(car->slope, 0);
    EXPECT_NEAR(car->elevation, 0.12f, 1e-6f);
    car->Suspend(0.3f, 0.6f);
    // Equal heights give no tilt; a difference of 0.3 gives the angle in degrees whose sine is
    // 0.1.
    EXPECT_NEAR(car->slope, 5.739f, 1e-3f);
}

TEST_F(CarDriverTest, TapsOfTheTutorialStepCountAndTheFifthProceeds) {
    Build(2);
    for (int i = 0; i < 4; ++i) driver->OnTap(false);
    EXPECT_FLOAT_EQ(car->boost(), 15);  // 32 limited to 15
    EXPECT_EQ(Tutorial::Step, 2);
    EXPECT_EQ(driver->tapCount, 4);
    driver->OnTap(false);
    EXPECT_EQ(Tutorial::Step, 3);
    // Between the steps a tap changes nothing.
    car->SetBoost(0);
    driver->OnTap(false);
    EXPECT_EQ(car->boost(), 0);
    EXPECT_EQ(Wallet::money(), 0);
}

TEST_F(CarDriverTest, ExtraPayoutAtMostOncePerSecond) {
    Build(7);
    income->SetEnabled(false);  // only the taps pay, and Earn needs an enabled income
    income->SetEnabled(true);
    income->shouldGetIncome = Utility::Scheduling::TimedBool(false);  // no timed payouts
    driver->OnTap(false);
    EXPECT_EQ(Wallet::money(), 0);  // not yet a second since creation
    // 31 frames are 1.03 s, so the next tap pays. A tap 10 frames after that payment is too early,
    // and one 35 frames after it, 1.17 s, pays again.
    Frames(31);
    driver->OnTap(false);
    EXPECT_FLOAT_EQ(Wallet::money(), 5);
    driver->OnTap(false);
    Frames(10);
    driver->OnTap(false);
    EXPECT_FLOAT_EQ(Wallet::money(), 5);
    Frames(25);
    driver->OnTap(false);
    EXPECT_FLOAT_EQ(Wallet::money(), 10);
}

TEST_F(CarDriverTest, OnlyManualTapsVibrateWhenTheSettingIsOn) {
    Build(7);
    auto* toggle = world.CreateObject("Vibration")->AddComponent<ToggleButton>();
    toggle->count = 2;
    toggle->index = 1;
    driver->vibration = toggle;
    int calls = 0;
    driver->vibrate = [&](int ms, float amp) {
        EXPECT_EQ(ms, 40);
        EXPECT_EQ(amp, 1);
        ++calls;
    };
    // True marks an automatic tap, which stays silent even with the toggle at index 1, its on
    // position.
    driver->OnTap(true);
    EXPECT_EQ(calls, 0);
    driver->OnTap(false);
    EXPECT_EQ(calls, 1);
    toggle->index = 0;
    driver->OnTap(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(CarDriverTest, PushWhileThereIsNoEngine) {
    Build(7);
    driver->SetPush(0);
    EXPECT_TRUE(driver->animator.Push);
    driver->SetPush(2);
    EXPECT_FALSE(driver->animator.Push);
}

}  // namespace
