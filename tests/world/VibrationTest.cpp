/*
 * Checks that vibration requests are brought into range before they reach the rumble device, and
 * that a missing controller is handled quietly. The fixture installs a fake device that writes
 * each accepted buzz into the fixture's own list, so a test calls Vibrate or a HapticEngine
 * function and then inspects that list. Clearing the connected flag makes the device refuse, as if
 * no controller were there. The last test uses the real SDL device instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/haptics/ControllerRumble.h"
#include "platform/haptics/Haptics.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "world/HapticEngine.h"
#include "world/Vibration.h"

using namespace Racer;

using namespace Platform;

namespace {

struct Buzz {
    int ms;
    float strength;
};

// A rumble device that records what reaches it; `connected` false makes it refuse.
struct FakeDevice : Haptics::Device {
    // Borrowed from the fixture, not owned. Haptics takes ownership of the device, so these
    // pointers are how a test still reads the record and flips the switch.
    std::vector<Buzz>* buzzes;
    bool* connected;
    FakeDevice(std::vector<Buzz>* b, bool* c) : buzzes(b), connected(c) {}
    bool Rumble(int ms, float strength) override {
        if (!*connected) return false;
        buzzes->push_back({ms, strength});
        return true;
    }
};

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Haptics::Use(std::make_unique<FakeDevice>(&buzzes, &connected));
    }
    World world;
    std::vector<Buzz> buzzes;
    bool connected = true;
};

}  // namespace

TEST_F(VibrationTest, ATapBuzzesFaintlyButFeltAndRequestsAreKeptInRange) {
    Effects::Vibration::Vibrate(40, 1);
    ASSERT_EQ(buzzes.size(), 1u);
    EXPECT_EQ(buzzes[0].ms, 40);
    // Amplitude 1 of 255 would be about 0.004, so it is raised to the minimum strength.
    EXPECT_FLOAT_EQ(buzzes[0].strength, Effects::Vibration::minStrength);
    Effects::Vibration::Vibrate(10, 255);
    // Amplitudes above 255 are cut to full strength.
    Effects::Vibration::Vibrate(10, 1000);
    Effects::Vibration::Vibrate(10);
    // The minute is cut to the longest allowed duration, while 128, about half of 255, stays
    // between the faint tap and full strength.
    Effects::Vibration::Vibrate(60'000, 128);
    ASSERT_EQ(buzzes.size(), 5u);
    EXPECT_FLOAT_EQ(buzzes[1].strength, 1);
    EXPECT_FLOAT_EQ(buzzes[2].strength, 1);
    EXPECT_FLOAT_EQ(buzzes[3].strength, 1) << "the device's own strength";
    EXPECT_EQ(buzzes[4].ms, Haptics::maxDurationMs);
    EXPECT_GT(buzzes[4].strength, buzzes[0].strength);
    EXPECT_LT(buzzes[4].strength, 1);
    // Nothing to buzz.
    Effects::Vibration::Vibrate(0, 255);
    Effects::Vibration::Vibrate(-5, 255);
    Effects::Vibration::Vibrate(40, 0);
    EXPECT_EQ(buzzes.size(), 5u);
}

TEST_F(VibrationTest, WithNothingToBuzzItSaysSoOnceAndGoesOnWhenAControllerComes) {
    connected = false;
    LogCapture log;
    for (int i = 0; i < 5; ++i) Effects::Vibration::Vibrate(40, 1);
    // Five refused requests log one line, so a game that vibrates often does not flood the log.
    EXPECT_EQ(log.Count("Vibration: no game controller with rumble motors is connected"), 1);
    connected = true;
    Effects::Vibration::Vibrate(40, 1);
    EXPECT_EQ(buzzes.size(), 1u);
    {
        World fresh;
        // The assignment yields the variable itself, so this clears the fixture's flag and passes
        // its address in one go.
        Haptics::Use(std::make_unique<FakeDevice>(&buzzes, &(connected = false)));
        Effects::Vibration::Vibrate(40, 1);
        // The capture still holds the earlier line, so 2 means one new one.
        EXPECT_EQ(log.Count("Vibration: no game controller"), 2) << "a fresh world says it again";
    }
}

TEST_F(VibrationTest, EveryNamedFeedbackIsOneShortBuzz) {
    using F = void (*)();
    // The order matters: the comparisons below pick light, medium and heavy by their positions 3,
    // 4 and 5.
    const F feedbacks[] = {HapticEngine::NotificationFeedbackError,
                           HapticEngine::NotificationFeedbackSuccess,
                           HapticEngine::NotificationFeedbackWarning,
                           HapticEngine::ImpactFeedbackLight,
                           HapticEngine::ImpactFeedbackMedium,
                           HapticEngine::ImpactFeedbackHeavy,
                           HapticEngine::ImpactFeedbackSoft,
                           HapticEngine::ImpactFeedbackRigid,
                           HapticEngine::SelectionFeedback};
    for (F f : feedbacks) f();
    // Stops the test here if a call made no buzz or two, since the indexing below relies on nine
    // entries.
    ASSERT_EQ(buzzes.size(), 9u);
    for (const Buzz& b : buzzes) {
        EXPECT_GT(b.ms, 0);
        EXPECT_LE(b.ms, 60);
        EXPECT_GT(b.strength, 0);
    }
    EXPECT_LT(buzzes[3].strength, buzzes[4].strength) << "light below medium";
    EXPECT_LT(buzzes[4].strength, buzzes[5].strength) << "medium below heavy";
}

TEST(ControllerRumbleTest, WithoutAControllerNothingBuzzesAndNothingFails) {
    Log::SetConsole(false);
    World world;
    ControllerRumble rumble;
    const bool buzzed = rumble.Rumble(40, 0.5f);
    // Read after the first Rumble call, because SDL counts joysticks only while its joystick
    // subsystem is running. With a real controller attached the result depends on the hardware, so
    // the test is skipped.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is connected to this machine";
    EXPECT_FALSE(buzzed);
    EXPECT_FALSE(rumble.Rumble(40, 0.5f)) << "asked again within the rescan delay";
}
