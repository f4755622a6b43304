/*
 * Starts the Services scene in a World, steps it by hand at 30 frames a second and finds what it
 * built by type or object name. Buttons are pressed by invoking their event directly, with no
 * touch involved. The current PlayerPrefs store is state shared with the scene, so both tests end
 * by handing it nullptr.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "scenes/Scenes.h"
#include "scenes/Services/BoostReadout.h"
#include "scenes/Services/MediationDebugButton.h"
#include "services/ConnectionIndicator.h"
#include "services/Connectivity.h"
#include "services/DoubleIncomeReward.h"
#include "services/MediationDebugging.h"
#include "services/RateManager.h"
#include "services/RewardsUI.h"
#include "tests/platform/prefs/TempDir.h"
#include "tools/DebugElement.h"
#include "ui/TapButton.h"

using namespace Racer;

using namespace Platform;

TEST(ServicesSceneTest, ShowsTheRewardsTheRatingTheDotAndBothAdvertsWithoutTouchingTheSave) {
    Log::SetConsole(false);
    World world;
    PrefsTesting::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::OpenDefault(dir.path().string()));
    // A marker put in the save before the scene starts; the same 5 has to be read back from the
    // file at the end.
    PlayerPrefs::SetInt("Wallet.money", 5);
    ASSERT_TRUE(Scenes::Start(world, Scenes::Boot{"Services", std::nullopt}));
    // 90 steps of 1/30 s are three simulated seconds, the time the rewarded advert is given to
    // load.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);

    auto* rewards = world.FindObjectOfType<RewardsUI>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->initialized) << "a rewarded advert has loaded within three seconds";
    EXPECT_EQ(rewards->available.size(), 2u);
    auto doubled = world.FindObjectsOfType<DoubleIncomeReward>();
    ASSERT_EQ(doubled.size(), 1u);
    // The first double income is free, and the scene's readout stands in for the income.
    doubled[0]->button->OnButtonPress.Invoke();
    world.Step(1.0f / 30);
    auto* readout = world.FindObjectOfType<Scenes::Services::BoostReadout>();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->multiplier, 2);
    // With position 0, rfind can match only at the start, so this is a prefix test: "Income x2
    // 0:30" would pass, while "Double Income x2" gives npos.
    EXPECT_EQ(readout->label->text.rfind("Income x2", 0), 0u) << readout->label->text;
    EXPECT_EQ(PlayerPrefs::GetInt("DoubleIncome.activated"), 1) << "in the scene's own store";

    auto* rate = world.FindObjectOfType<RateManager>();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->showing());
    EXPECT_TRUE(rate->panel->enabled());

    EXPECT_NE(world.FindObjectOfType<Connectivity>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<ConnectionIndicator>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Ads::HouseAdPanel>().size(), 2u) << "a rewarded and an interstitial preview";
    // The store in use is let go before the file is opened again, and the checks below read the
    // database directly instead of through PlayerPrefs.
    PlayerPrefs::Use(nullptr);
    // The saved game is as it was: the scene kept its answers in a store of its own.
    SqlitePrefsStore saved(dir.File("prefs.db"));
    EXPECT_EQ(saved.GetInt("Wallet.money"), 5);
    EXPECT_FALSE(saved.HasKey("Tutorial.step"));
    EXPECT_FALSE(saved.HasKey("DoubleIncome.activated"));
}

// The mediation's debugging screen is a button away in a debug build, and a release build has
// no such button.
TEST(ServicesSceneTest, TheDebuggerButtonOpensTheMediationsDebuggingScreenInDebugBuildsOnly) {
    Log::SetConsole(false);
    World world;
    ASSERT_TRUE(Scenes::Start(world, Scenes::Boot{"Services", std::nullopt}));
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 30);
    // Stays null when no object has the caption's name, which is the result the release branch
    // expects.
    TapButton* button = nullptr;
    for (TapButton* b : world.FindObjectsOfType<TapButton>())
        if (b->gameObject().name == std::string(Scenes::Services::kMediationDebugCaption) + " Button") button = b;
    if (!DebugElement::KeepsElements(Application::version())) {
        EXPECT_EQ(button, nullptr) << "a release build keeps no debugging control";
        EXPECT_EQ(world.FindObjectOfType<MediationDebugging>(), nullptr);
        // This path returns early and so needs its own reset of the store.
        PlayerPrefs::Use(nullptr);
        return;
    }
    ASSERT_NE(button, nullptr);
    auto* sdk = dynamic_cast<Ads::HouseAdSdk*>(Ads::CurrentSdk());
    ASSERT_NE(sdk, nullptr);
    // The count is compared with its value before the press, so earlier openings do not matter.
    const int before = sdk->debuggerOpened();
    button->OnButtonPress.Invoke();
    EXPECT_EQ(sdk->debuggerOpened(), before + 1);
    PlayerPrefs::Use(nullptr);
}
