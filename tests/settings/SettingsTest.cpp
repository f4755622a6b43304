/*
 * Checks that number format and steering are written to the preferences and read back. Each test
 * gets an empty store in memory, so defaults are known at the start. The number format also lives
 * outside the store, which is why it has to be applied again for a new world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/Wallet.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/World.h"
#include "settings/Settings.h"
#include "utility/math/FloatExtensions.h"

using namespace Racer;
using Utility::Math::AmountStyle;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>()); }
    void TearDown() override { Platform::PlayerPrefs::Use(nullptr); }
    Platform::World world;
};
}  // namespace

TEST_F(SettingsTest, NumberFormatIsStoredAndTakesEffectAtOnce) {
    EXPECT_EQ(Wallet::Format(2.5e9f, true), "$2.50B");
    Settings::SetNumberFormat(AmountStyle::Kind::Scientific);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Settings::numberFormatKey), 1);
    EXPECT_EQ(Wallet::Format(2.5e9f, true), "$2.50e9");
    EXPECT_EQ(Wallet::Format(999.0f, true), "$999") << "small amounts read the same";
    // A new world picks the stored format up when the settings are applied.
    Platform::World next;
    // The store still holds the scientific format, but the new world starts with the default until
    // Apply reads it.
    EXPECT_EQ(Wallet::Format(2.5e9f, true), "$2.50B");
    Settings::Apply();
    EXPECT_EQ(Wallet::Format(2.5e9f, true), "$2.50e9");
}

TEST(ScientificTest, Table) {
    const struct {
        float n;
        bool dec;
        const char* text;
    } cases[] = {
        {0.5f, true, "0.50"},   {12345, true, "12,345"},    {999999, false, "999,999"},   {1e6f, true, "1.00e6"},
        {2.5e9f, false, "3e9"}, {9.999e6f, true, "1.00e7"}, {-4.2e12f, true, "-4.20e12"}, {3.4e38f, true, "3.40e38"},
    };
    // Below a million the digits are grouped; from there on an exponent is used. Rounding can
    // carry into it: 9.999e6 at two decimals would be 10.00e6 and becomes 1.00e7.
    for (const auto& c : cases) EXPECT_EQ(Utility::Math::Scientific(c.n, c.dec), c.text) << c.n;
}

TEST_F(SettingsTest, SteeringIsStoredAndABadValueFallsBack) {
    EXPECT_EQ(Settings::steering(), Settings::Steering::TouchDrag);
    Settings::SetSteering(Settings::Steering::Joystick);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Settings::steeringKey), 2);
    EXPECT_EQ(Settings::steering(), Settings::Steering::Joystick);
    // Joystick is stored as 2, and 9 matches no steering mode, so reading it gives the default.
    Platform::PlayerPrefs::SetInt(Settings::steeringKey, 9);
    EXPECT_EQ(Settings::steering(), Settings::Steering::TouchDrag);
}
