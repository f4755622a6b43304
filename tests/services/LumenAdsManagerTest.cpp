/*
 * Runs the adverts manager against a scripted SDK that records what the manager asks for and lets
 * the test deliver each event by hand, then twice against the timed house SDK. The SDK is
 * installed before the manager is made, since the manager contacts it on creation. Initialized
 * makes the manager request both formats, Loaded makes an advert available, and ShowRewardedAd or
 * the periodic countdown puts it on screen. Showing pauses the manager until a hidden or
 * display-failed event ends the advert. Results are read from callback counts, the SDK's recorded
 * loads and shows, and the analytics events.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSdk.h"
#include "services/LumenAdsManager.h"
#include "services/MediationDebugging.h"
#include "tests/services/AdsFixture.h"
#include "tests/services/ScriptedAdSdk.h"
#include "ui/Dialogs.h"
#include "utility/scheduling/Task.h"

using namespace Racer;
using Platform::Ads::Format;

namespace {

// Adds the scripted SDK to the shared world. Tests that need another SDK install it themselves,
// before they make their manager.
class LumenAdsManagerTest : public AdsTesting::AdsFixture {
protected:
    // The base set-up comes first, so the tutorial is already past the first race and
    // interstitials are allowed. No manager is made here, which lets each test choose an enabled
    // or a disabled one.
    void SetUp() override {
        AdsFixture::SetUp();
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
    }
    // Initialized has to follow MakeManager, because the manager answers it with its load
    // requests. Neither advert is available on return; a test calls Loaded for the format it
    // needs.
    LumenAdsManager* Ready() {
        LumenAdsManager* m = MakeManager();
        sdk->Initialized();
        return m;
    }
    // Delays between consecutive load requests of a format, each answered by a failure.
    std::vector<float> FailedLoadDelays(Format f, const std::string& unit, int failures) {
        // The first failure answers the request made at initialisation and each later one answers
        // the retry before it, so a manager from Ready must exist first. Delays come out in whole
        // frames of 0.25 s, which floats hold exactly, so callers can compare them with ==.
        std::vector<float> delays;
        for (int i = 0; i < failures; ++i) {
            // Counted before the failure is delivered, so that a retry issued at once would still
            // be seen as new.
            const size_t before = Loads(f);
            const float at = Platform::Time::time();
            sdk->LoadFailed(f, unit);
            // Bounded: a load that never comes fails the test rather than spin until the timeout.
            for (int frame = 0; Loads(f) == before && frame < 100000; ++frame) world.Step(0.25f);
            EXPECT_NE(Loads(f), before) << "no new load request";
            // The newest entry is taken to be this format's retry, as only the failed format is
            // requested again here.
            delays.push_back(sdk->loads.back().time - at);
        }
        return delays;
    }
    // Counts one format only, so that a request for the other is not mistaken for the awaited
    // retry.
    size_t Loads(Format f) const {
        return std::count_if(sdk->loads.begin(), sdk->loads.end(), [f](const auto& l) { return l.format == f; });
    }

    // Not owned: InstallSdk takes the unique_ptr. A test that installs another scripted SDK must
    // reassign this, or Ready would signal the previous one.
    AdsTesting::ScriptedAdSdk* sdk = nullptr;
};

TEST_F(LumenAdsManagerTest, InitialisesTheSdkAndLoadsBothFormatsWhenItIsReady) {
    LumenAdsManager* m = MakeManager();
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_EQ(sdk->user, "USER_ID");
    EXPECT_FALSE(LumenAdsManager::ready());
    EXPECT_TRUE(sdk->loads.empty());
    sdk->Initialized();
    // A repeated signal must not request the adverts again; the two loads counted below would
    // otherwise be four.
    sdk->Initialized();  // handled once
    EXPECT_TRUE(LumenAdsManager::ready());
    ASSERT_EQ(sdk->loads.size(), 2u);
    // The order matters to this check: the interstitial is requested before the rewarded advert.
    EXPECT_EQ(sdk->loads[0].unit, "interstitial-unit");
    EXPECT_EQ(sdk->loads[1].unit, "rewarded-unit");
    EXPECT_FALSE(LumenAdsManager::IsRewardedAdReady());
    sdk->Loaded(Format::Rewarded, "rewarded-unit");
    EXPECT_TRUE(LumenAdsManager::IsRewardedAdReady());
    EXPECT_TRUE(LumenAdsManager::rewardedAdAvailabilityState());
    // No frame has run yet, so the countdown still holds its full period of 120 s.
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 120);
}

TEST_F(LumenAdsManagerTest, FailedLoadsBackOffUpToAMinuteAndASuccessOfEitherFormatResets) {
    LumenAdsManager* m = Ready();
    // The wait doubles with each failure and stops at 64 s: the sixth failure gives 2^6 = 64 and
    // the seventh gives 64 again, while retryAttempt itself goes on to 7.
    EXPECT_EQ(FailedLoadDelays(Format::Rewarded, "rewarded-unit", 7), (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(m->retryAttempt, 7);
    sdk->Loaded(Format::Interstitial, "interstitial-unit");  // the counter is shared
    EXPECT_EQ(m->retryAttempt, 0);
    // After the reset the rewarded back-off starts over at 2 s, although it was an interstitial
    // that loaded.
    EXPECT_EQ(FailedLoadDelays(Format::Rewarded, "rewarded-unit", 2), (std::vector<float>{2, 4}));
    // An interstitial failure also resumes; a rewarded one does not.
    LumenAdsManager::Pause();
    sdk->LoadFailed(Format::Rewarded, "rewarded-unit");
    EXPECT_TRUE(LumenAdsManager::paused());
    sdk->LoadFailed(Format::Interstitial, "interstitial-unit");
    EXPECT_FALSE(LumenAdsManager::paused());
}

TEST_F(LumenAdsManagerTest, ADisabledManagerGrantsEveryRewardAtOnceAndSendsNothing) {
    LumenAdsManager* m = MakeManager(false);
    EXPECT_EQ(sdk->initializeCalls, 0);
    int successes = 0, failures = 0;
    for (const char* placement : {"cell_unlock", "retry_race", "passive_income"})
        LumenAdsManager::ShowRewardedAd(
            placement, [&] { ++successes; }, [&] { ++failures; });
    // No frame has run since the calls, so a disabled manager grants the reward inside
    // ShowRewardedAd itself.
    EXPECT_EQ(successes, 3);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(sdk->shows.empty());
    // Longer than two full countdowns of 120 s, so a running countdown would have come due.
    StepFor(300);
    EXPECT_TRUE(sdk->shows.empty());  // no interstitials either
    EXPECT_TRUE(AppEvents().empty());
    EXPECT_FALSE(LumenAdsManager::Active());
    (void)m;
}

TEST_F(LumenAdsManagerTest, AnUnavailableAdvertIsReportedOnceThenUntilOneLoads) {
    Ready();
    sdk->Loaded(Format::Rewarded, "rewarded-unit");
    // The manager has already heard Loaded, so this shows that the SDK is asked again at the
    // moment of showing.
    sdk->ready[Format::Rewarded] = false;  // gone stale inside the SDK
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        LumenAdsManager::ShowRewardedAd(
            "cell_unlock", [&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // Three attempts leave one event, and neither callback runs. The placement comes before the
    // result because AppEvents appends parameters in their stored order.
    EXPECT_EQ(AppEvents(true), (std::vector<std::string>{"video_ads_available @cell_unlock not_available"}));
    // A fresh load ends the silence: the next attempt reports availability again, this time as a
    // success.
    sdk->Loaded(Format::Rewarded, "rewarded-unit");
    LumenAdsManager::ShowRewardedAd("cell_unlock");
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"video_ads_available not_available", "video_ads_available success",
                                                     "video_ads_started start"}));
}

TEST_F(LumenAdsManagerTest, TheRewardedEventTableCallsBackOnceAndReportsEachStep) {
    struct Case {
        const char* name;
        std::vector<const char*> script;  // events in delivery order
        int successes, failures;
        std::vector<std::string> reported;  // after "video_ads_started start"
    };
    // A close without a reward starts a grace period instead of failing at once. In "reward just
    // after the close" the reward arrives within it and counts as watched, and its repeat is
    // dropped. In "reward long after the close" the wait outlasts it, so the advert is already
    // canceled and the reward is ignored. A click is reported only after the reward, and only
    // once.
    const std::vector<Case> cases = {
        {"watched", {"reward", "hidden"}, 1, 0, {"video_ads_watch watched"}},
        {"click after the reward",
         {"reward", "click", "click", "hidden"},
         1,
         0,
         {"video_ads_watch watched", "video_ads_watch clicked"}},
        {"click before the reward", {"click", "reward", "hidden"}, 1, 0, {"video_ads_watch watched"}},
        {"closed early", {"hidden"}, 0, 1, {"video_ads_watch canceled"}},
        {"reward just after the close", {"hidden", "reward", "reward"}, 1, 0, {"video_ads_watch watched"}},
        {"reward long after the close", {"hidden", "wait", "reward"}, 0, 1, {"video_ads_watch canceled"}},
        {"display failed", {"failed"}, 0, 1, {"video_ads_started cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so no countdown or event carries over. Time is advanced
        // through w.Step, because StepFor steps the fixture's world instead.
        Platform::World w;
        Platform::PlayerPrefs::Use(nullptr);
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
        LumenAdsManager* m = Ready();
        sdk->Loaded(Format::Rewarded, "rewarded-unit");
        int successes = 0, failures = 0;
        LumenAdsManager::ShowRewardedAd(
            "nitro_unlock", [&] { ++successes; }, [&] { ++failures; });
        EXPECT_TRUE(LumenAdsManager::paused());
        // Taken while the advert is showing, so the difference checked later counts only requests
        // made once it has ended.
        const size_t loadsBefore = sdk->loads.size();
        // The copy into std::string makes the comparisons below compare text and not pointers.
        for (const std::string e : c.script) {
            if (e == "reward") sdk->rewarded.rewardReceived.Invoke("rewarded-unit", {"r", 1}, sdk->Info());
            if (e == "click") sdk->rewarded.clicked.Invoke("rewarded-unit", sdk->Info());
            if (e == "hidden") sdk->rewarded.hidden.Invoke("rewarded-unit", sdk->Info());
            if (e == "failed") sdk->rewarded.displayFailed.Invoke("rewarded-unit", {1, "x"}, sdk->Info());
            if (e == "wait") w.Step(LumenAdsManager::rewardGrace + 0.1f);
        }
        // Lets a pending grace period run out; without this step "closed early" would not yet have
        // called onFail.
        w.Step(LumenAdsManager::rewardGrace + 0.1f);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FALSE(LumenAdsManager::paused());
        // Exactly one request follows however the advert ended, even when a reward or click was
        // repeated.
        EXPECT_EQ(sdk->loads.size(), loadsBefore + 1);  // the next rewarded advert
        EXPECT_FALSE(m->activeRewardedAd.has_value());
        std::vector<std::string> expected = {"video_ads_available success", "video_ads_started start"};
        expected.insert(expected.end(), c.reported.begin(), c.reported.end());
        EXPECT_EQ(AppEvents(), expected);
    }
}

TEST_F(LumenAdsManagerTest, TheInterstitialEventTableReportsAFirstClickOrAWatch) {
    struct Case {
        const char* name;
        std::vector<const char*> script;
        std::vector<std::string> reported;
    };
    // Closing counts as a watch only if there was no click. In "clicked" the first click is the
    // whole report: the second click and the close add nothing.
    const std::vector<Case> cases = {
        {"watched", {"hidden"}, {"video_ads_watch watched"}},
        {"clicked", {"click", "click", "hidden"}, {"video_ads_watch clicked"}},
        {"display failed", {"failed"}, {"video_ads_started cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::World w;
        Platform::PlayerPrefs::Use(nullptr);
        // The tutorial step belongs to a world, so the one made in SetUp does not count for this
        // new world, and the interstitial would be skipped.
        PassTheFirstRace(w);
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
        LumenAdsManager* m = Ready();
        sdk->Loaded(Format::Interstitial, "interstitial-unit");
        // Far more than the 120 s left, so the interstitial is due on the next frame.
        LumenAdsManager::DeductInterstitialTimer(1000);
        w.Step(0.25f);
        ASSERT_EQ(sdk->shows, (std::vector<Format>{Format::Interstitial}));
        EXPECT_TRUE(LumenAdsManager::paused());
        for (const std::string e : c.script) {
            if (e == "click") sdk->interstitial.clicked.Invoke("interstitial-unit", sdk->Info());
            if (e == "hidden") sdk->interstitial.hidden.Invoke("interstitial-unit", sdk->Info());
            if (e == "failed") sdk->interstitial.displayFailed.Invoke("interstitial-unit", {1, "x"}, sdk->Info());
        }
        // Checked without a further frame: an interstitial ends on its event at once, with no
        // grace period like the rewarded one.
        EXPECT_FALSE(LumenAdsManager::paused());
        EXPECT_FALSE(m->activeInterstitialAd.has_value());
        std::vector<std::string> expected = {"video_ads_available success", "video_ads_started start"};
        expected.insert(expected.end(), c.reported.begin(), c.reported.end());
        EXPECT_EQ(AppEvents(), expected);
    }
}

TEST_F(LumenAdsManagerTest, ThePeriodicCountdownStopsWhilePausedAndCanBeShortened) {
    LumenAdsManager* m = Ready();
    sdk->Loaded(Format::Interstitial, "interstitial-unit");
    StepFor(100);
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 20);
    LumenAdsManager::Pause();
    StepFor(300);
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 20);  // frozen
    EXPECT_TRUE(sdk->shows.empty());
    LumenAdsManager::Resume();
    // Stops one frame of 0.25 s short of the 20 s left, to pin the exact frame on which the advert
    // appears.
    StepFor(19.75f);
    EXPECT_TRUE(sdk->shows.empty());
    StepFor(0.25f);
    EXPECT_EQ(sdk->shows.size(), 1u);
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 120);  // a full period from the attempt

    // Shortened by more than is left: due on the next unpaused frame.
    sdk->interstitial.hidden.Invoke("interstitial-unit", sdk->Info());
    // The shown interstitial is used up and its closing resumed the countdown; another must load
    // before the next can be shown.
    sdk->Loaded(Format::Interstitial, "interstitial-unit");
    StepFor(20);
    ASSERT_FLOAT_EQ(m->shouldShowInterstitials.left(), 100);
    LumenAdsManager::Pause();
    // Takes 150 s from the 100 s left. The pause still holds the advert back for the frame below,
    // and it appears on the first frame after Resume.
    LumenAdsManager::DeductInterstitialTimer(150);
    world.Step(0.25f);
    EXPECT_EQ(sdk->shows.size(), 1u);
    LumenAdsManager::Resume();
    world.Step(0.25f);
    EXPECT_EQ(sdk->shows.size(), 2u);
}

TEST_F(LumenAdsManagerTest, BeforeTheFirstRaceIsOverADueInterstitialIsSkippedAndTheCountdownRestarts) {
    // The first race itself; it is over when the workshop proceeds past its end.
    Tutorial::instance()->SetStep(Tutorial::Lesson::Race);
    LumenAdsManager* m = Ready();
    sdk->Loaded(Format::Interstitial, "interstitial-unit");
    StepFor(120);
    EXPECT_TRUE(sdk->shows.empty());
    // The due moment was used up without a show or an event, and a whole new period began, so the
    // advert cannot appear as soon as the lesson moves on.
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 120);
    EXPECT_TRUE(AppEvents().empty());
    Tutorial::instance()->SetStep(Tutorial::Lesson::AwaitRewards);
    StepFor(120);
    EXPECT_EQ(sdk->shows.size(), 1u);
}

// Whatever is open on screen (the settings page, its question, a popup, a tutorial step) holds
// the periodic interstitial back, as a pause does: its countdown waits until the last one closes.
TEST_F(LumenAdsManagerTest, NoInterstitialWhileADialogIsOpen) {
    LumenAdsManager* m = Ready();
    sdk->Loaded(Format::Interstitial, "interstitial-unit");
    StepFor(100);
    auto* page = Platform::GameObject::Create("Page");
    auto* question = Platform::GameObject::Create("Question");
    Dialogs::Open(*page, [] {});
    StepFor(100);
    // Opened before the page closes, so there is no moment without a dialog in which the countdown
    // could run.
    Dialogs::Open(*question);
    Dialogs::Close(*page);
    StepFor(200);
    EXPECT_TRUE(sdk->shows.empty()) << "an interstitial over an open question";
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 20);
    Platform::Destroy(question);  // a scene change takes its dialogs with it
    world.Step(0.25f);            // at the end of this frame
    // The question still counted as open during the frame that removed it, so that frame took
    // nothing off the 20 s.
    EXPECT_FLOAT_EQ(m->shouldShowInterstitials.left(), 20);
    StepFor(19.75f);
    EXPECT_TRUE(sdk->shows.empty());
    StepFor(0.25f);
    EXPECT_EQ(sdk->shows.size(), 1u);
}

TEST_F(LumenAdsManagerTest, TheRewardsPanelIsToldWhenARewardedAdvertLoads) {
    // Counts Init calls. The manager knows the panel only through RewardsUIBase.
    struct Panel : RewardsUIBase {
        int inits = 0;
        void Init() override { ++inits; }
    };
    auto* panel = Platform::GameObject::Create("Rewards")->AddComponent<Panel>();
    Ready();
    sdk->Loaded(Format::Rewarded, "rewarded-unit");
    sdk->Loaded(Format::Interstitial, "interstitial-unit");
    // One call in total: neither making the manager nor loading an interstitial calls Init.
    EXPECT_EQ(panel->inits, 1);
}

TEST(AdTest, ValuesCompareAndHashOverEveryField) {
    Ad a;
    a.placement = "cell_unlock";
    a.request = 4;
    Ad b = a;
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or lookups in unordered containers would miss them.
    EXPECT_EQ(std::hash<Ad>()(a), std::hash<Ad>()(b));
    b.clicked = true;
    EXPECT_FALSE(a == b);
    b = a;
    // A callback set on one side only makes the two adverts differ, although all their plain
    // fields match.
    b.onFail = [] {};
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.ToString(),
              "Ad { placement = cell_unlock, rewarded = false, clicked = false, onSuccess = none, onFail = none, "
              "caller = none, request = 4, impression = 0 }");
}

}  // namespace

namespace {

TEST_F(LumenAdsManagerTest, AReplacedManagerLeavesTheSdkAndItsSuccessorHearsEachEventOnce) {
    LumenAdsManager* first = Ready();
    const int listeners = sdk->rewarded.loaded.listenerCount();
    EXPECT_EQ(listeners, 1);
    // Destroyed at once and not at the end of the frame, so the listener count can be checked on
    // the next line.
    Platform::World::Current().DestroyImmediate(&first->gameObject());
    EXPECT_EQ(sdk->rewarded.loaded.listenerCount(), 0);
    LumenAdsManager* second = MakeManager();
    sdk->Initialized();
    EXPECT_EQ(sdk->rewarded.loaded.listenerCount(), 1);
    EXPECT_EQ(sdk->rewarded.revenuePaid.listenerCount(), 1);
    // Set above zero so that the reset below proves the second manager heard the event.
    second->retryAttempt = 3;
    sdk->Loaded(Format::Rewarded, "rewarded-unit");
    EXPECT_EQ(second->retryAttempt, 0);
}

TEST_F(LumenAdsManagerTest, AManagerMadeAfterTheHouseSdkHasInitialisedIsToldSoToo) {
    Platform::Ads::HouseAdSettings s;
    s.initDelay = 0.1f;
    s.loadDelay = 0.5f;
    // Replaces the scripted SDK before any manager exists. From here events arrive through
    // stepping: 0.1 s to initialise and 0.5 s to load fit within the one second stepped below.
    Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(s));
    LumenAdsManager* first = MakeManager();
    StepFor(1);
    ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady());
    Platform::World::Current().DestroyImmediate(&first->gameObject());
    // The SDK finished initialising for the first manager, so the second depends on being told
    // about something already past.
    MakeManager();
    StepFor(1);
    EXPECT_TRUE(LumenAdsManager::ready());
    EXPECT_TRUE(LumenAdsManager::IsRewardedAdReady());
}

TEST_F(LumenAdsManagerTest, MediationDebuggingOpensTheSdksScreen) {
    // No manager is made here: the debugging component reaches the installed SDK on its own.
    auto& house = static_cast<Platform::Ads::HouseAdSdk&>(
        Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(Platform::Ads::HouseAdSettings{})));
    Platform::GameObject::Create("Debug")->AddComponent<MediationDebugging>()->ShowMediationDebugger();
    EXPECT_EQ(house.debuggerOpened(), 1);
}

}  // namespace
