// Whatever the SDK delivers, an advert calls back at most once, and never after its caller is
// gone. The house SDK's fault settings repeat, delay and reorder every advert event.
#include <gtest/gtest.h>

#include "platform/ads/HouseAdSdk.h"
#include "services/LumenAdsManager.h"
#include "tests/services/AdsFixture.h"

using namespace Racer;
using Platform::Ads::Format;
using Platform::Ads::HouseAdSettings;

namespace {

struct Caller : Platform::Behaviour {};

class AdRewardFaultsTest : public AdsTesting::AdsFixture {
protected:
    Platform::Ads::HouseAdSdk& Install(const HouseAdSettings::Faults& faults) {
        HouseAdSettings s;
        s.initDelay = 0;
        s.loadDelay = 0.5f;
        s.advertLength = 2;
        s.autoClose = true;
        s.faults = faults;
        return static_cast<Platform::Ads::HouseAdSdk&>(
            Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(s)));
    }
};

TEST_F(AdRewardFaultsTest, NoAdvertCallsBackTwice) {
    struct Case {
        const char* name;
        HouseAdSettings::Faults faults;
        bool watched;  // every advert is watched to the end and shown, so every one succeeds
    };
    const std::vector<Case> cases = {
        {"duplicated", {0, true, 0, false}, true},
        {"late", {0, false, 3, false}, true},
        {"reordered", {0, false, 0, true}, true},
        {"all at once", {0.3f, true, 3, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::World w;
        Platform::PlayerPrefs::Use(nullptr);
        auto& sdk = Install(c.faults);
        MakeManager();
        std::vector<int> calls(8, 0), successes(8, 0);
        int shown = 0;
        for (int i = 0; i < 400 && shown < 8; ++i) {
            if (!sdk.showing() && LumenAdsManager::IsRewardedAdReady()) {
                const int n = shown++;
                LumenAdsManager::ShowRewardedAd(
                    "tap_income", [&calls, &successes, n] { ++calls[n], ++successes[n]; }, [&calls, n] { ++calls[n]; });
            }
            w.Step(0.25f);
        }
        for (int i = 0; i < 40; ++i) w.Step(0.25f);  // every late event delivered
        ASSERT_EQ(shown, 8);
        EXPECT_EQ(sdk.pendingEvents(), 0u);
        for (int n = 0; n < shown; ++n) {
            EXPECT_LE(calls[n], 1) << "advert " << n;
            if (c.watched) {
                EXPECT_EQ(successes[n], 1) << "advert " << n;
            }
        }
        // Each advert was reported as started once and ended once.
        int started = 0, ended = 0;
        for (const auto& e : AppEvents())
            if (e == "video_ads_started start")
                ++started;
            else if (e == "video_ads_watch canceled" || e == "video_ads_watch watched" ||
                     e == "video_ads_started cancel")
                ++ended;
        EXPECT_EQ(started, 8);
        EXPECT_EQ(ended, 8);
    }
}

TEST_F(AdRewardFaultsTest, NoCallbackRunsAfterItsCallerIsGone) {
    auto& sdk = Install({0, true, 3, false});
    const int merge =
        world.AddScene("Merge", [] { Platform::GameObject::Create("Cell Lock")->AddComponent<Caller>(); });
    const int race = world.AddScene("Race", [] {});
    world.LoadSceneNow(merge);
    MakeManager();
    StepFor(1);
    ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady());
    auto* caller = Platform::FindObjectOfType<Caller>();
    int calls = 0;
    LumenAdsManager::ShowRewardedAd(
        "cell_unlock", [&] { ++calls; }, [&] { ++calls; }, caller);
    StepFor(2.25f);  // the advert has closed; its events are still held back
    EXPECT_FALSE(sdk.showing());
    world.LoadScene(race);
    StepFor(5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(LumenAdsManager::paused());  // the manager itself carried on
    EXPECT_TRUE(LumenAdsManager::IsRewardedAdReady());
    LumenAdsManager::ShowRewardedAd("retry_race", [&] { ++calls; });
    StepFor(6);
    EXPECT_EQ(calls, 1);
}

}  // namespace
