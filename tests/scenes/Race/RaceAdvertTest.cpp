// The race scene with the house adverts on, headless and attended (an advert stays up until its
// close corner is tapped): what the nitro key and the nitro button do with an empty stock, and
// the race held still behind a rewarded advert until it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "race/management/BoosterTracker.h"
#include "race/management/RaceHeader.h"
#include "race/management/RaceSystem.h"
#include "race/simulation/Motor.h"
#include "race/simulation/RaceCar.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "tests/scenes/Race/OpenRace.h"
#include "ui/TapButton.h"
#include "utility/scheduling/Singleton.h"

using namespace Racer;
using Platform::InputScript;
using Platform::KeyCode;
using Platform::Vector3;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr float kAdvertLength = 3;

class RaceAdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
    }

    // A new world with the adverts on and the race scene for seed 7, stepped until the race runs
    // and a rewarded advert is loaded.
    void Open() {
        world_.reset();
        world_ = std::make_unique<Platform::World>();
        Platform::World& world = *world_;
        Platform::Ads::HouseAdSettings s;
        s.initDelay = 0.1f;
        s.loadDelay = 0.2f;
        s.advertLength = kAdvertLength;
        s.autoClose = false;  // a player in front of the screen closes it
        sdk = &static_cast<Platform::Ads::HouseAdSdk&>(
            Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(s)));
        auto* root = world.CreateObject("Main");
        root->SetActive(false);
        root->AddComponent<LumenAnalytics>();
        auto* m = root->AddComponent<LumenAdsManager>();
        m->lifetime = Utility::Lifetime::Keep;
        root->SetActive(true);
        world.DontDestroyOnLoad(*root);
        RaceTesting::OpenRace(world);
        race = world.Find("Race System")->GetComponent<RaceSystem>();
        for (int i = 0; i < 300 && !(race->racing() && LumenAdsManager::IsRewardedAdReady()); ++i) Step();
        ASSERT_TRUE(race->racing());
        ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady());
        boosters = world.FindObjectsOfType<BoosterTracker>().front();
        nitro = boosters->button.get();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kFrame);
    }
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    long long next() const { return world_->time().frameCount + 1; }
    void PressSpace() {
        Platform::Input::Play(InputScript().KeyDown(next(), KeyCode::Space).KeyUp(next() + 2, KeyCode::Space));
        Step(4);
    }
    void TapNitro() {
        const auto r = nitro->GetComponent<Platform::UI::RectTransform>()->WorldBounds();
        Platform::Input::Play(InputScript().Tap(next(), r.center().x, r.center().y));
        Step(4);
    }

    std::unique_ptr<Platform::World> world_;
    Platform::Ads::HouseAdSdk* sdk = nullptr;
    RaceSystem* race = nullptr;
    BoosterTracker* boosters = nullptr;
    TapButton* nitro = nullptr;
};

// Space burns a can the player holds and does nothing on an empty stock; the on-screen button on
// an empty stock offers a can for an advert (the advert badge says so).
TEST_F(RaceAdvertTest, SpaceBurnsAHeldCanAndOnlyTheButtonOffersAnAdvert) {
    struct Case {
        const char* what;
        int stock;
        bool tap;  // else Space
        bool burns, advert;
    } cases[] = {{"Space with a can", 1, false, true, false},
                 {"Space with none", 0, false, false, false},
                 {"the button with none", 0, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Open());
        boosters->SetCount(c.stock);
        Step();
        ASSERT_FALSE(nitro->isDisabled()) << "the button is offered: a can to burn or the advert";
        if (c.tap)
            TapNitro();
        else
            PressSpace();
        StepFor(0.3f);
        EXPECT_EQ(race->me->no2() > 0, c.burns);
        EXPECT_EQ(sdk->showing(), c.advert);
        EXPECT_EQ(boosters->preparing, c.advert);
        EXPECT_EQ(boosters->count(), 0);
        if (!c.advert) {
            EXPECT_GT(Platform::Time::timeScale(), 0.5f) << "the race slowed for an advert never shown";
        }
    }
}

// A rewarded advert offered in the race covers the game until its close corner is tapped, well
// after its reward is paid: the race stands still all that while (no car moves, the finish
// cannot come), the keys drive nothing and burn nothing under it, and once it closes the race
// picks up again with the can it earned.
TEST_F(RaceAdvertTest, AnAdvertHoldsTheRaceStillUntilItCloses) {
    ASSERT_NO_FATAL_FAILURE(Open());
    boosters->SetCount(0);
    StepFor(2);  // under way
    TapNitro();
    for (int i = 0; i < 30 && !sdk->showing(); ++i) Step();
    ASSERT_TRUE(sdk->showing());
    Step();
    RaceCar& me = *race->me;
    RaceCar& them = *race->opponents[0];
    const Vector3 mine = me.motor->position(), theirs = them.motor->position();
    ASSERT_GT(them.Speed, 5) << "the opponent was driving";

    StepFor(kAdvertLength + 1);
    ASSERT_TRUE(sdk->canClose());
    EXPECT_EQ(boosters->count(), 1) << "the reward is paid at the end of the countdown";
    // The player, unable to see the race, holds up and presses Space at the advert.
    Platform::Input::Play(InputScript()
                              .KeyDown(next(), KeyCode::UpArrow)
                              .KeyDown(next(), KeyCode::Space)
                              .KeyUp(next() + 2, KeyCode::Space));
    StepFor(60);
    EXPECT_TRUE(race->racing()) << "the race went on to its finish behind the advert";
    EXPECT_LT(glm::distance(them.motor->position(), theirs), 0.5f) << "the opponent drove on behind the advert";
    EXPECT_LT(glm::distance(me.motor->position(), mine), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
    EXPECT_EQ(boosters->count(), 1) << "a key burnt the can under the advert";
    EXPECT_FLOAT_EQ(me.no2(), 0);
    EXPECT_FLOAT_EQ(me.input->dy(), 0) << "the up key drove under the advert";

    ASSERT_TRUE(sdk->Close());
    Platform::Input::Play(InputScript().KeyUp(next(), KeyCode::UpArrow));
    StepFor(3);
    EXPECT_GT(Platform::Time::timeScale(), 0.8f) << "the race did not pick up again";
    EXPECT_GT(glm::distance(them.motor->position(), theirs), 5) << "the opponent is still held";
    EXPECT_FALSE(boosters->preparing);
    EXPECT_EQ(boosters->count(), 1);
}

}  // namespace
