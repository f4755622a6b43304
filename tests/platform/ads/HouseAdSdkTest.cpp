/*
 * Drives the built-in advert SDK through loading, showing, clicking and closing by stepping a
 * world in small time steps, and compares the events it raises with an expected list. Make()
 * installs an SDK whose listeners write to `log`; Ready() goes on until an advert is loaded. The
 * number ShowAd() returns ties the later events to that one showing. Settings have to be changed
 * before Make(), and time has to be stepped before a delayed event can be expected. The last test
 * needs no world: it only parses settings text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/HouseAdPanel.h"
#include "platform/ads/HouseAdSdk.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace Platform::Ads;

namespace {

constexpr const char* kUnit = "unit";

// Records every event of the rewarded and interstitial formats as "format:event:impression".
class HouseAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Screen::SetSize(540, 960);
        settings.initDelay = 0.1f;
        settings.loadDelay = 1;
        settings.advertLength = 3;
        settings.revenuePerImpression = 0.25;
    }

    // Installs an SDK built from the current `settings` and hooks up the listeners. Load events
    // are logged without an impression number, the ones that follow a ShowAd() with it. Each
    // revenue event also adds to `revenue`, so a payment reported twice would show in the sum.
    HouseAdSdk& Make() {
        auto& sdk = static_cast<HouseAdSdk&>(InstallSdk(std::make_unique<HouseAdSdk>(settings)));
        for (Format f : {Format::Rewarded, Format::Interstitial}) {
            const std::string n = ToString(f);
            FormatEvents& e = sdk.events(f);
            e.loaded.AddListener([this, n](const std::string&, const AdInfo&) { log.push_back(n + ":loaded"); });
            e.loadFailed.AddListener(
                [this, n](const std::string&, const ErrorInfo&) { log.push_back(n + ":loadFailed"); });
            auto add = [this, n](const char* what) {
                return [this, n, what](const std::string&, const AdInfo& i) {
                    log.push_back(n + ":" + what + ":" + std::to_string(i.impression));
                    if (std::string(what) == "revenue") revenue += i.revenue;
                };
            };
            e.displayed.AddListener(add("displayed"));
            e.revenuePaid.AddListener(add("revenue"));
            e.clicked.AddListener(add("clicked"));
            e.hidden.AddListener(add("hidden"));
            e.displayFailed.AddListener([this, n](const std::string&, const ErrorInfo&, const AdInfo& i) {
                log.push_back(n + ":displayFailed:" + std::to_string(i.impression));
            });
            e.rewardReceived.AddListener([this, n](const std::string&, const Reward&, const AdInfo& i) {
                log.push_back(n + ":reward:" + std::to_string(i.impression));
            });
        }
        sdk.onSdkInitialized.AddListener([this](const SdkConfiguration&) { log.push_back("initialized"); });
        return sdk;
    }
    void StepFor(float seconds, float dt = 0.1f) {
        // Adding 0.5 rounds to the nearest whole step: 0.9 s at 0.1 s gives nine steps even if the
        // float quotient falls just short of 9.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    // Returns an SDK with an advert loaded: 0.2 s passes the 0.1 s start delay and 1.1 s passes
    // the 1 s load delay. The log is cleared last, so a test sees only what it causes itself.
    HouseAdSdk& Ready(Format f = Format::Rewarded) {
        HouseAdSdk& sdk = Make();
        sdk.InitializeSdk();
        StepFor(0.2f);
        sdk.LoadAd(f, kUnit);
        StepFor(1.1f);
        log.clear();
        return sdk;
    }

    World world;
    HouseAdSettings settings;
    std::vector<std::string> log;
    double revenue = 0;
};

TEST_F(HouseAdSdkTest, LoadsAfterTheDelayAndARewardedAdvertPaysAtTheEndOfItsCountdown) {
    HouseAdSdk& sdk = Make();
    sdk.InitializeSdk();
    StepFor(0.2f);
    ASSERT_TRUE(sdk.isInitialized());
    sdk.LoadAd(Format::Rewarded, kUnit);
    // 0.9 s is just inside the 1 s load delay; the further 0.2 s make 1.1 s and pass it.
    StepFor(0.9f);
    EXPECT_FALSE(sdk.IsAdReady(Format::Rewarded, kUnit));
    StepFor(0.2f);
    EXPECT_TRUE(sdk.IsAdReady(Format::Rewarded, kUnit));
    EXPECT_EQ(log, (std::vector<std::string>{"initialized", "rewarded:loaded"}));
    log.clear();

    const auto id = sdk.ShowAd(Format::Rewarded, kUnit);
    const std::string n = std::to_string(id);
    ASSERT_NE(sdk.panel(), nullptr);
    EXPECT_TRUE(Input::captured()) << "touches on the advert would reach the game beneath";
    EXPECT_FALSE(sdk.IsAdReady(Format::Rewarded, kUnit));  // the shown advert is used up
    // One second into the three, display and revenue are already reported but closing is refused.
    // The next 2.1 s bring the total to 3.1 s, past the countdown.
    StepFor(1);
    EXPECT_FALSE(sdk.Close());  // not before the countdown is over
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayed:" + n, "rewarded:revenue:" + n}));
    StepFor(2.1f);
    EXPECT_TRUE(sdk.canClose());
    EXPECT_TRUE(sdk.Close());
    world.Step(0.1f);
    EXPECT_EQ(sdk.panel(), nullptr);
    EXPECT_FALSE(Input::captured());
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayed:" + n, "rewarded:revenue:" + n, "rewarded:reward:" + n,
                                             "rewarded:hidden:" + n}));
    EXPECT_DOUBLE_EQ(revenue, 0.25);
}

TEST_F(HouseAdSdkTest, TappingTheBodyClicksAndTheRingClosesOnceTheCountdownIsOver) {
    HouseAdSdk& sdk = Ready(Format::Interstitial);
    const auto id = std::to_string(sdk.ShowAd(Format::Interstitial, kUnit));
    // Lays out the new panel first, since the tap positions are taken from its world bounds.
    UI::Canvas::ForceUpdateCanvases();
    auto* panel = sdk.panel()->GetComponent<HouseAdPanel>();
    const Vector2 body = panel->body->WorldBounds().center();
    const Vector2 ring = panel->closeArea->WorldBounds().center();
    const long long f = Time::frameCount();
    // At 0.1 s a frame the ring is tapped after about 0.4 s, inside the 3 s countdown, and again
    // after about 5 s, past it. The first StepFor() below runs 10 frames and so covers only the
    // first two taps; the next 50 frames reach the last one.
    Input::Play(InputScript().Tap(f + 1, body.x, body.y).Tap(f + 4, ring.x, ring.y).Tap(f + 50, ring.x, ring.y));
    StepFor(1);
    EXPECT_TRUE(sdk.showing());  // the early tap on the ring did nothing
    StepFor(5);
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(log, (std::vector<std::string>{"interstitial:displayed:" + id, "interstitial:revenue:" + id,
                                             "interstitial:clicked:" + id, "interstitial:hidden:" + id}));
}

TEST_F(HouseAdSdkTest, FailuresFollowTheSettingsAndTheSeededDraws) {
    settings.loadFailureRate = 1;
    HouseAdSdk& sdk = Make();
    sdk.InitializeSdk();
    StepFor(0.2f);
    sdk.LoadAd(Format::Rewarded, kUnit);
    sdk.LoadAd(Format::Rewarded, kUnit);  // already loading: one answer
    StepFor(1.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"initialized", "rewarded:loadFailed"}));
    // Showing with nothing loaded fails through the event, with its own impression.
    log.clear();
    // ShowAd() hands out an impression even when there is nothing to show, so the caller can match
    // the failure event that arrives with the next step.
    const auto id = sdk.ShowAd(Format::Rewarded, kUnit);
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayFailed:" + std::to_string(id)}));

    // Half the loads fail; the same seed gives the same sequence.
    auto outcomes = [&](std::uint32_t seed) {
        // A world of its own and zero delays let one step answer each load. The result is a string
        // with L for a load that worked and F for one that failed, in the order they came.
        World w;
        HouseAdSettings s = settings;
        s.loadFailureRate = 0.5f;
        s.seed = seed;
        s.initDelay = 0;
        s.loadDelay = 0;
        auto& other = InstallSdk(std::make_unique<HouseAdSdk>(s));
        std::string seq;
        other.rewarded.loaded.AddListener([&](const std::string&, const AdInfo&) { seq += 'L'; });
        other.rewarded.loadFailed.AddListener([&](const std::string&, const ErrorInfo&) { seq += 'F'; });
        other.InitializeSdk();
        w.Step(0.1f);
        for (int i = 0; i < 16; ++i) {
            other.LoadAd(Format::Rewarded, kUnit);
            w.Step(0.1f);
            if (other.IsAdReady(Format::Rewarded, kUnit)) {
                other.ShowAd(Format::Rewarded, kUnit);
                w.Step(0.1f);
            }
        }
        return seq;
    };
    const std::string a = outcomes(7), b = outcomes(7), c = outcomes(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // A sequence made of one letter would also repeat for the same seed, so both outcomes have to
    // occur among the 16 loads.
    EXPECT_NE(a.find('L'), std::string::npos);
    EXPECT_NE(a.find('F'), std::string::npos);
}

TEST_F(HouseAdSdkTest, FaultsRepeatDelayAndReorderAnAdvertsEvents) {
    struct Case {
        const char* name;
        void (*apply)(HouseAdSettings&);
        std::vector<std::string> after;  // events after display and revenue, with "#" for the id
    };
    // Without faults the last events come as reward, clicked, hidden, because the reward is sent
    // when the countdown ends and not on closing. Reordering turns these three round and leaves
    // displayed and revenue in front.
    const std::vector<Case> cases = {
        {"duplicates",
         [](HouseAdSettings& s) { s.faults.duplicateEvents = true; },
         {"rewarded:displayed:#", "rewarded:displayed:#", "rewarded:revenue:#", "rewarded:revenue:#",
          "rewarded:reward:#", "rewarded:reward:#", "rewarded:hidden:#", "rewarded:hidden:#"}},
        {"reordered",
         [](HouseAdSettings& s) { s.faults.reorderEvents = true; },
         {"rewarded:displayed:#", "rewarded:revenue:#", "rewarded:hidden:#", "rewarded:clicked:#",
          "rewarded:reward:#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Back to the defaults, so the fault switched on by one case does not stay on in the next.
        settings = HouseAdSettings{};
        settings.initDelay = settings.loadDelay = 0;
        settings.advertLength = 1;
        c.apply(settings);
        log.clear();
        HouseAdSdk& sdk = Make();
        sdk.InitializeSdk();
        w.Step(0.1f);
        sdk.LoadAd(Format::Rewarded, kUnit);
        w.Step(0.1f);
        log.clear();
        const auto id = std::to_string(sdk.ShowAd(Format::Rewarded, kUnit));
        // Eleven steps make 1.1 s, past the 1 s advert, so the reward is already out when Click()
        // comes and Close() is accepted.
        for (int i = 0; i < 11; ++i) w.Step(0.1f);
        sdk.Click();
        ASSERT_TRUE(sdk.Close());
        w.Step(0.1f);
        std::vector<std::string> expected = c.after;
        for (auto& e : expected) e.replace(e.find('#'), 1, id);
        // The table leaves the click out of this case. Index 6 lies after two each of displayed,
        // revenue and reward, so the doubled click lands just before the two hidden events.
        if (std::string(c.name) == "duplicates") expected.insert(expected.begin() + 6, 2, "rewarded:clicked:" + id);
        EXPECT_EQ(log, expected);
    }

    // Late: nothing of the advert arrives until the delay has passed.
    World w;
    settings = HouseAdSettings{};
    settings.initDelay = settings.loadDelay = 0;
    settings.faults.lateEventDelay = 5;
    log.clear();
    HouseAdSdk& sdk = Make();
    sdk.InitializeSdk();
    w.Step(0.1f);
    sdk.LoadAd(Format::Interstitial, kUnit);
    w.Step(0.1f);
    log.clear();
    sdk.ShowAd(Format::Interstitial, kUnit);
    // 49 steps make 4.9 s, still under the 5 s delay; the 0.2 s step after the check passes it and
    // lets displayed and revenue through.
    for (int i = 0; i < 49; ++i) w.Step(0.1f);
    EXPECT_TRUE(log.empty());
    w.Step(0.2f);
    EXPECT_EQ(log.size(), 2u);
}

// The press that made the game show an advert (a periodic one due that very frame, say) was
// meant for the game: the advert appears under the finger and takes nothing from it. A later
// press on the advert is the advert's.
TEST_F(HouseAdSdkTest, AnAdvertAppearingMidTapTakesNothing) {
    // Runs before the SDK's own frame step, as the game's components do.
    struct ShowOnPress : Behaviour {
        HouseAdSdk* sdk = nullptr;
        void Update() override {
            if (sdk && !sdk->showing() && Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
                sdk->ShowAd(Format::Interstitial, kUnit);
        }
    };
    auto* trigger = world.CreateObject("Game")->AddComponent<ShowOnPress>();
    HouseAdSdk& sdk = Ready(Format::Interstitial);
    // Set only now that an advert is loaded: while the pointer is null, Update() ignores presses.
    trigger->sdk = &sdk;
    const Vector2 centre = Screen::size() * 0.5f;
    const long long f = Time::frameCount();
    Input::Play(InputScript().Tap(f + 1, centre.x, centre.y));
    StepFor(0.5f);
    ASSERT_TRUE(sdk.showing());
    UI::Canvas::ForceUpdateCanvases();
    auto* panel = sdk.panel()->GetComponent<HouseAdPanel>();
    // A press beside the body would give no click either, and the count below would then prove
    // nothing.
    ASSERT_TRUE(panel->HitsBody(centre)) << "the press lies on the advert's body";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.find(":clicked:") != std::string::npos; }),
              0)
        << "the press that came before the advert clicked it";

    // The same spot is tapped with the advert already up. Only about a second of the three has
    // passed, so it is still showing, and exactly one click shows that the body does react to a
    // press of its own.
    const long long g = Time::frameCount();
    Input::Play(InputScript().Tap(g + 1, centre.x, centre.y));
    StepFor(0.5f);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.find(":clicked:") != std::string::npos; }),
              1);
}

TEST_F(HouseAdSdkTest, UnattendedAdvertsCloseThemselvesInUnscaledTime) {
    HouseAdSdk& sdk = Ready();
    SetUnattended(true);
    // Stopped only after Ready() has done the loading at normal speed.
    Time::SetTimeScale(0);  // a paused game still plays its advert
    sdk.ShowAd(Format::Rewarded, kUnit);
    StepFor(3.2f);
    // The time scale is static and outlives the test, so it is put back before the checks: a
    // failing ASSERT returns at once.
    Time::SetTimeScale(1);
    EXPECT_FALSE(sdk.showing());
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].rfind("rewarded:reward:", 0), 0u);
    EXPECT_EQ(log[3].rfind("rewarded:hidden:", 0), 0u);
}

TEST(HouseAdSettingsTest, TheShippedSettingsReadAndAnyMissingOrUnusableFieldIsRefused) {
    const std::string good =
        R"({"initDelay": 0.2, "loadDelay": 2.5, "advertLength": 5, "revenuePerImpression": 0.002,
            "loadFailureRate": 0.25, "networkName": "House", "countryCode": "ZZ", "title": "T", "tagline": "G",
            "autoClose": false, "seed": 3,
            "faults": {"displayFailureRate": 0, "duplicateEvents": true, "lateEventDelay": 4, "reorderEvents": false}})";
    std::string error;
    const auto s = HouseAdSettings::Parse(good, error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->loadDelay, 2.5f);
    EXPECT_FLOAT_EQ(s->loadFailureRate, 0.25f);
    EXPECT_EQ(s->seed, 3u);
    EXPECT_TRUE(s->faults.duplicateEvents);
    EXPECT_FLOAT_EQ(s->faults.lateEventDelay, 4);
    // Each pair turns the good text into one with a single fault: a negative length, a rate above
    // 1, a string for a boolean, a field left out, and a field that is not known.
    const std::pair<std::string, std::string> bad[] = {
        {"\"advertLength\": 5", "\"advertLength\": -1"},
        {"\"loadFailureRate\": 0.25", "\"loadFailureRate\": 1.5"},
        {"\"autoClose\": false", "\"autoClose\": \"no\""},
        {"\"seed\": 3,", ""},
        {"\"reorderEvents\": false", "\"reorderEvents\": false, \"extra\": 1"},
    };
    for (const auto& [from, to] : bad) {
        std::string text = good;
        // If `from` no longer occurs in the good text, find() gives npos and replace() throws, so
        // an outdated pair cannot pass unnoticed.
        text.replace(text.find(from), from.size(), to);
        error.clear();
        EXPECT_FALSE(HouseAdSettings::Parse(text, error)) << to;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
