/*
 * Tests the reward buttons from their offer through an advert to a timed boost, with the house
 * SDK, the adverts manager and the panel running in a simulated world. The fixture sets the
 * tutorial step, installs the SDK and then creates the manager and two fakes that record what the
 * boosts do. A loaded advert fills the panel from its button templates, so a test makes the panel,
 * steps frames until an advert is ready and only then looks up a button. Presses are raised on the
 * button's event, and time passes only through stepped frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ads/HouseAdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Random.h"
#include "platform/ui/Image.h"
#include "services/AutoTapReward.h"
#include "services/DoubleIncomeReward.h"
#include "services/IncomeMultiplier.h"
#include "services/LumenAdsManager.h"
#include "services/RewardsUI.h"
#include "services/TapDriver.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/Tutorial.h"
#include "ui/TapButton.h"

using namespace Racer;

using namespace Platform;

namespace {

// Stand-ins for the workshop's income and driver.
struct FakeIncome : Behaviour, IncomeMultiplier {
    // Starts at 1, the value a finished boost restores, so finding 1 after an advert also shows
    // that no boost was applied.
    int multiplier = 1;
    void SetMultiplier(int m) override { multiplier = m; }
};
// Counts taps by the flag passed to OnTap, so a test can tell that a boost's taps arrive as
// automatic and leave the manual count at 0.
struct FakeDriver : Behaviour, TapDriver {
    int automatic = 0, manual = 0;
    void OnTap(bool a) override { ++(a ? automatic : manual); }
};
struct Tiers : UpgradeTiers {
    std::array<int, 3> tiers;
    explicit Tiers(std::array<int, 3> t) : tiers(t) {}
    std::array<int, 3> MountedTiers() const override { return tiers; }
};

// Seconds. SetUp gives both values to the SDK and the tests build their waits from them: 3 + 1 +
// 0.5 = 4.5 s covers an advert playing out and the next one loading.
constexpr float kAdvertLength = 3;
constexpr float kLoadDelay = 1;

class RewardsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Tutorial::instance()->SetStep(7);
        Ads::HouseAdSettings s;
        s.initDelay = 0.1f;
        s.loadDelay = kLoadDelay;
        s.advertLength = kAdvertLength;
        s.autoClose = true;  // the advert plays out by itself, as in unattended runs
        // Read here, once, so a derived fixture has to choose its rate before it calls this SetUp.
        s.faults.displayFailureRate = displayFailureRate;
        // The downcast holds because the object installed is the HouseAdSdk built on this same
        // line; the pointer kept does not own it.
        sdk = &static_cast<Ads::HouseAdSdk&>(Ads::InstallSdk(std::make_unique<Ads::HouseAdSdk>(s)));
        world.CreateObject("Ads")->AddComponent<LumenAdsManager>();
        GameObject* scene = world.CreateObject("Workshop");
        income = scene->AddComponent<FakeIncome>();
        driver = scene->AddComponent<FakeDriver>();
    }

    // A button template: face and base images, a ring, an advert icon and the reward.
    template <class R>
    Template Button(const char* name, std::string id, float lifespan = 60) {
        // The template runs after Button has returned, so its arguments are captured by value. The
        // name is still a bare pointer and must outlive the template, which string literals do.
        return [this, name, id, lifespan] {
            GameObject* go = Element(name, {0, 0}, {200, 200});
            auto* button = go->AddComponent<TapButton>();
            button->top = Element("Top", {0, 0}, {200, 200}, go)->AddComponent<UI::Image>();
            button->bottom = Element("Bottom", {0, 0}, {200, 200}, go)->AddComponent<UI::Image>();
            auto* reward = go->AddComponent<R>();
            reward->rewardId = id;
            reward->lifespan = lifespan;
            reward->availableColor = Color(0.2f, 0.6f, 1, 1);
            reward->activeColor = Color(1, 0.7f, 0.1f, 1);
            reward->countdown = Element("Ring", {0, 0}, {180, 180}, go)->AddComponent<UI::Image>();
            reward->watchable = Element("Ad", {60, 60}, {60, 60}, go)->AddComponent<UI::Image>();
            return go;
        };
    }
    // Returns the panel component, which the factory hands out through a captured local. The panel
    // has no buttons yet: they appear when an advert loads, so Get finds nothing before that.
    RewardsUI* Panel(float lifespan = 60) {
        RewardsUI* ui = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element("Rewards", {0, 0}, {600, 300});
            ui = go->AddComponent<RewardsUI>();
            ui->rewards = {Button<DoubleIncomeReward>("Double Income", "income", lifespan),
                           Button<AutoTapReward>("Auto Tap", "auto", lifespan)};
            return go;
        });
        return ui;
    }
    void StepFor(float seconds) {
        // Rounds to the nearest whole frame, so a float quotient just under an integer does not
        // lose one: at 30 frames a second, 3.2 s gives 96 frames.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    // Until a rewarded advert is loaded (the manager initialises the SDK, then loads).
    void UntilReady() {
        // The bound of 300 frames, 10 s at 30 a second, is far above the 0.1 s start and 1 s load
        // set in SetUp. A failed assertion here leaves only this helper; the calling test carries
        // on.
        for (int i = 0; i < 300 && !LumenAdsManager::IsRewardedAdReady(); ++i) world.Step(dt);
        ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady());
    }
    template <class R>
    R* Get(RewardsUI* ui) {
        // Looks at direct children only and returns the first match, or null while the panel is
        // unfilled.
        for (Transform* c : ui->transform().children())
            if (auto* r = c->gameObject().GetComponent<R>()) return r;
        return nullptr;
    }
    // Raises the press event itself, with no pointer input involved.
    static void Press(Reward* r) { r->button->OnButtonPress.Invoke(); }
    static bool In(const std::vector<Ref<Reward>>& set, const Reward* r) {
        for (auto& x : set)
            if (x.get() == r) return true;
        return false;
    }

    float displayFailureRate = 0;
    Ads::HouseAdSdk* sdk = nullptr;
    FakeIncome* income = nullptr;
    FakeDriver* driver = nullptr;
};

class FailingAdvertsTest : public RewardsTest {
protected:
    // The rate goes in before the base SetUp, which copies it into the SDK's settings; set
    // afterwards it would change nothing.
    void SetUp() override {
        displayFailureRate = 1;
        RewardsTest::SetUp();
    }
};

}  // namespace

TEST_F(RewardsTest, TheFirstDoubleIncomeIsFreeAndTheSecondNeedsAnAdvert) {
    RewardsUI* ui = Panel();
    UntilReady();
    ASSERT_TRUE(ui->initialized);
    auto* doubled = Get<DoubleIncomeReward>(ui);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->gameObject().name, "Double Income");
    EXPECT_FALSE(doubled->watchable->gameObject().activeSelf()) << "no advert icon on the free one";
    EXPECT_FALSE(DoubleIncomeReward::AlreadyPressed());

    Press(doubled);
    EXPECT_FALSE(sdk->showing()) << "free: no advert";
    EXPECT_TRUE(doubled->active());
    EXPECT_EQ(income->multiplier, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("DoubleIncome.activated"), 1);
    EXPECT_TRUE(In(ui->active, doubled));
    EXPECT_FALSE(In(ui->available, doubled));

    StepFor(30);
    EXPECT_NEAR(doubled->countdown->fillAmount, 0.5f, 0.01f);
    // Together with the 30 s above this makes 60.1 s, about 1803 frames. The extra few matter
    // because a boost ends on the frame after its time has run out.
    StepFor(30.1f);
    EXPECT_FALSE(doubled->active()) << "the boost lasts its lifespan";
    EXPECT_EQ(income->multiplier, 1);
    EXPECT_TRUE(doubled->watchable->gameObject().activeSelf());
    EXPECT_TRUE(In(ui->available, doubled));

    Press(doubled);
    EXPECT_TRUE(sdk->showing()) << "the second one is paid by an advert";
    EXPECT_FALSE(doubled->active());
    StepFor(kAdvertLength + 0.2f);
    EXPECT_FALSE(sdk->showing());
    EXPECT_TRUE(doubled->active()) << "watched to the end";
    EXPECT_EQ(income->multiplier, 2);
}

TEST_F(RewardsTest, ThePanelStaysEmptyUntilTheBasicsArePassedAndFillsAtTheNextLoad) {
    // Takes back the step 7 from SetUp, so the first load comes while the panel may not be filled
    // yet.
    Tutorial::instance()->SetStep(5);
    RewardsUI* ui = Panel();
    UntilReady();
    StepFor(1);
    EXPECT_FALSE(ui->initialized);
    EXPECT_TRUE(ui->transform().children().empty());
    Tutorial::instance()->SetStep(7);
    StepFor(1);
    EXPECT_FALSE(ui->initialized) << "only a load offers the rewards";
    // Another feature's advert; its successor's load fills the panel.
    LumenAdsManager::ShowRewardedAd("passive_income");
    StepFor(kAdvertLength + kLoadDelay + 0.5f);
    EXPECT_TRUE(ui->initialized);
    EXPECT_EQ(ui->available.size(), 2u);
    EXPECT_TRUE(ui->active.empty());
}

TEST_F(RewardsTest, IdleButtonsAreEnabledOnlyWhileAnAdvertIsReady) {
    // Marks the free double income as used, so both buttons now depend on an advert.
    PlayerPrefs::SetInt("DoubleIncome.activated", 1);
    RewardsUI* ui = Panel();
    UntilReady();
    auto* tap = Get<AutoTapReward>(ui);
    auto* doubled = Get<DoubleIncomeReward>(ui);
    world.Step(dt);
    EXPECT_TRUE(tap->button->enabled());
    Press(tap);
    ASSERT_TRUE(sdk->showing());
    world.Step(dt);
    EXPECT_FALSE(doubled->button->enabled()) << "the advert is used up until the next one loads";
    StepFor(kAdvertLength + 0.2f);
    EXPECT_TRUE(tap->active());
    EXPECT_TRUE(tap->button->enabled()) << "a running boost keeps its button";
    EXPECT_FALSE(doubled->button->enabled());
    // By now 4.4 s have passed since the press, more than the 3 s advert and 1 s load together.
    StepFor(kLoadDelay + 0.2f);
    EXPECT_TRUE(doubled->button->enabled());
}

TEST_F(RewardsTest, AutoTapTapsTenTimesASecondWhileItRuns) {
    RewardsUI* ui = Panel();
    UntilReady();
    auto* tap = Get<AutoTapReward>(ui);
    Press(tap);
    // Both loops are bounded, so a reward that never starts or never ends fails rather than
    // spins until the suite's timeout.
    for (int frame = 0; !tap->active() && sdk->showing() && frame < 100000; ++frame) world.Step(dt);
    ASSERT_TRUE(tap->active());
    EXPECT_EQ(driver->automatic, 0);
    int frames = 0;
    for (; tap->active() && frames < 100000; ++frames) world.Step(dt);
    EXPECT_EQ(frames, 1801) << "60 s at 30 frames a second, and the frame that ends it";
    // Ten taps a second for 60 s make 600 at most; the lower limit tolerates ten fewer.
    EXPECT_GE(driver->automatic, 590);
    EXPECT_LE(driver->automatic, 600);
    EXPECT_EQ(driver->manual, 0);
    const int after = driver->automatic;
    StepFor(2);
    EXPECT_EQ(driver->automatic, after) << "no taps once it ended";
}

TEST_F(RewardsTest, TwoBoostsEndingOnOneFrameLeaveOneAfterTheOther) {
    RewardsUI* ui = Panel(10);
    UntilReady();
    auto* doubled = Get<DoubleIncomeReward>(ui);
    auto* tap = Get<AutoTapReward>(ui);
    // Activated directly, with no advert between them, so both 10 s countdowns start on the same
    // frame and run out together.
    doubled->Activate();
    tap->Activate();
    ASSERT_EQ(ui->active.size(), 2u);
    for (int frame = 0; doubled->remaining > 0 && frame < 1000000; ++frame) world.Step(dt);
    ASSERT_LE(doubled->remaining, 0) << "it never ran out";
    ASSERT_LE(tap->remaining, 0) << "both ran out on the same frame";
    EXPECT_TRUE(doubled->active() && tap->active());
    world.Step(dt);
    EXPECT_FALSE(doubled->active());
    EXPECT_TRUE(tap->active()) << "the walk stops at the one that just ended";
    world.Step(dt);
    EXPECT_FALSE(tap->active());
    EXPECT_EQ(ui->available.size(), 2u);
    EXPECT_TRUE(ui->active.empty());
}

TEST_F(RewardsTest, AButtonGoneWhileItsAdvertPlaysGetsNoCallback) {
    PlayerPrefs::SetInt("DoubleIncome.activated", 1);
    RewardsUI* ui = Panel();
    UntilReady();
    Press(Get<DoubleIncomeReward>(ui));
    ASSERT_TRUE(sdk->showing());
    // The pressed button goes with its panel, so neither may be touched from here on; only the SDK
    // and the fake income are checked.
    Destroy(&ui->gameObject());
    StepFor(kAdvertLength + 0.2f);
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(income->multiplier, 1);
}

TEST_F(RewardsTest, InitDrawsTheWigglePaceThenThePopInDelay) {
    Random::InitState(11);
    const float pace = Random::value();
    const float delay = Random::value();
    RewardsUI* ui = Panel();
    UntilReady();
    // Filling the panel may have drawn random numbers, so the seed is set again to make the Init
    // below draw the same two values as at the top.
    Random::InitState(11);
    auto* tap = Get<AutoTapReward>(ui);
    tap->Init(*ui);
    EXPECT_FLOAT_EQ(tap->grabFocus.duration(), Reward::wiggleDelay + Reward::wiggleSpread * pace);
    EXPECT_EQ(tap->transform().localScale, Vector3(0, 0, 0));
    StepFor(delay / 5 + 0.4f);
    EXPECT_NEAR(tap->transform().localScale.x, 1, 1e-3f) << "popped in after its delay";
    // An offered button wiggles once its pace has passed.
    StepFor(Reward::wiggleDelay + Reward::wiggleSpread - 0.4f);
    EXPECT_NE(tap->transform().localEulerAngles().z, 0);
}

TEST_F(RewardsTest, TheRewardsChapterBeginsOnceEveryMountIsAboveTierThree) {
    RewardsUI* ui = Panel();
    // One mount at tier 3 is enough to hold the chapter back, however high the others are.
    ui->BeginTutorialChapter(Tiers({4, 3, 9}));
    EXPECT_FALSE(ui->tutorialStarted);
    ui->BeginTutorialChapter(Tiers({4, 4, 4}));
    EXPECT_TRUE(ui->tutorialStarted);
    Tutorial::instance()->SetStep(11);
    world.Step(dt);
    EXPECT_EQ(Tutorial::Step, 11) << "no advert ready yet";
    UntilReady();
    world.Step(dt);
    EXPECT_EQ(Tutorial::Step, 12) << "the free double income has not been used: the chapter waits on it";
    // The press alone moves the chapter on: no frame is stepped before the check.
    Press(Get<DoubleIncomeReward>(ui));
    EXPECT_EQ(Tutorial::Step, 13);
}

TEST_F(FailingAdvertsTest, AnAdvertThatFailsLeavesTheRewardOffered) {
    PlayerPrefs::SetInt("DoubleIncome.activated", 1);
    RewardsUI* ui = Panel();
    UntilReady();
    auto* tap = Get<AutoTapReward>(ui);
    Press(tap);
    // Waits as long as a full advert would take, so a late reward would show up too.
    StepFor(kAdvertLength + 0.2f);
    EXPECT_FALSE(tap->active());
    EXPECT_TRUE(In(ui->available, tap));
    EXPECT_TRUE(ui->active.empty());
    EXPECT_EQ(driver->automatic, 0);
}
