// The game's own start-up brings the services: adverts from the house SDK play out by themselves
// in an unattended run and leave their events in the analytics store.
#include <gtest/gtest.h>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "tests/services/AdsFixture.h"
#include "tutorial/Tutorial.h"

using namespace Racer;

namespace {

class ServicesStartupTest : public AdsTesting::AdsFixture {};

TEST_F(ServicesStartupTest, AdvertsPlayOutByThemselvesAndEveryStepIsStored) {
    Platform::Ads::SetUnattended(true);
    // A player past the tutorial: interstitials wait until the game has been introduced.
    Platform::PlayerPrefs::SetInt("0.9.44", 1);
    Platform::PlayerPrefs::SetInt("Tutorial.step", 13);
    Tutorial::instance()->SetStep(Tutorial::Lesson::Done);  // no step left open on screen
    // who answered the privacy question long ago (an open question holds interstitials back).
    Platform::PlayerPrefs::SetInt(Consent::key, 1);
    ASSERT_TRUE(Scenes::Start(world, {}));
    ASSERT_TRUE(LumenAdsManager::exists());
    EXPECT_TRUE(LumenAnalytics::initialized());
    EXPECT_TRUE(Consent::exists());
    auto* sdk = dynamic_cast<Platform::Ads::HouseAdSdk*>(Platform::Ads::CurrentSdk());
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->sdkKey(), "PLACEHOLDER_SDK_KEY");

    for (int i = 0; i < 30 * 60 && !LumenAdsManager::IsRewardedAdReady(); ++i) world.Step(1.0f / 30);
    ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady());
    int successes = 0;
    LumenAdsManager::ShowRewardedAd("passive_income", [&] { ++successes; });
    world.Step(1.0f / 30);
    EXPECT_NE(world.Find("House Advert"), nullptr);  // the panel is up
    StepFor(sdk->settings().advertLength + 1, 1.0f / 30);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(world.Find("House Advert"), nullptr);

    // The periodic interstitial comes by itself.
    StepFor(130, 1.0f / 30);
    const auto events = AppEvents(true);
    auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    EXPECT_TRUE(has("video_ads_started @passive_income start"));
    EXPECT_TRUE(has("video_ads_watch @passive_income watched"));
    EXPECT_TRUE(has("video_ads_started @periodic_interstitial start"));
    EXPECT_TRUE(has("video_ads_watch @periodic_interstitial watched"));
    EXPECT_FALSE(Rows("cloud", "purchase").empty());
    EXPECT_FALSE(Rows("social", "activate_app").empty());
}

}  // namespace
