/*
 * Checks when the rating popup is offered, put off and finally answered. Two kinds of time are
 * involved: a fake UTC clock, from which the remaining wait is worked out, and game time, in which
 * a scheduled popup comes due. Each test builds a popup as a scene start would and then acts on it
 * through DisplayPopup, OnUpgrade, Hide or Rate. The answer and the closing time live in the
 * player prefs, so they carry over from one popup to the next within a test. The last test covers
 * the row of stars by itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "services/RateManager.h"
#include "services/Stars.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/Tutorial.h"
#include "ui/Appear.h"
#include "ui/TouchSink.h"

using namespace Racer;

using namespace Platform;

namespace {

// Stands in for a car by reporting three fixed tiers; the popup's rule looks at their sum.
struct Tiers : UpgradeTiers {
    std::array<int, 3> tiers;
    explicit Tiers(std::array<int, 3> t) : tiers(t) {}
    std::array<int, 3> MountedTiers() const override { return tiers; }
};

// An arbitrary starting moment in seconds. It stays below 2147483647 even with the largest offset
// used here, 200000.
constexpr std::int64_t kDay0 = 1'800'000'000;

// Stepping the world does not move clock, and changing clock does not run any scheduled popup. A
// test that needs both must advance each of them itself.
class RateManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The clock function reads a member of this fixture, so TearDown has to put the real clock
        // back before the fixture is gone.
        Time::SetUtcClock([this] { return clock; });
        // Long frames let a test wait out a day of game time in a few steps.
        Time::SetMaximumDeltaTime(100000);
        // Past the basics, without which no popup is offered. One test lowers this to 6 to check
        // that.
        Tutorial::instance()->SetStep(7);
    }
    void TearDown() override {
        Time::ResetUtcClock();
        UiFixture::TearDown();
    }

    // A fresh merge scene's popup (what a scene start makes).
    RateManager* Make() {
        RateManager* r = nullptr;
        // The whole hierarchy is built and wired inside Instantiate, so the popup's fields are set
        // before its Start runs in the step below.
        world.Instantiate([&] {
            GameObject* go = Element("Rate", {0, 0}, {1080, 1920});
            r = go->AddComponent<RateManager>();
            GameObject* overlay = Element("Overlay", {0, 0}, {1080, 1920}, go);
            r->overlay = overlay->AddComponent<UI::Image>();
            r->overlay->color = Color(0, 0, 0, 0);
            r->guard = overlay->AddComponent<TouchSink>();
            r->guard->SetEnabled(false);
            GameObject* panel = Element("Panel", {0, 0}, {800, 600}, go);
            r->panel = panel->AddComponent<Appear>();
            r->panel->SetEnabled(false);
            r->stars = Element("Stars", {0, 0}, {500, 100}, panel)->AddComponent<Stars>();
            // Records every link that is tried and opens nothing. Reporting failure for market:
            // links is what drives the fallback to the web page.
            r->openURL = [this](const std::string& url) {
                opened.push_back(url);
                return !url.starts_with("market:");
            };
            r->applicationId = "com.example.racer";
            return go;
        });
        // A popup closed earlier works out its remaining wait during Start, so a test that checks
        // that log line must create its LogCapture before calling Make.
        world.Step(dt);  // Start
        return r;
    }
    void Wait(float seconds) { world.Step(seconds); }
    // Both must hold: the popup counts as up only when it is showing and its touch shield is
    // active.
    bool Up(RateManager* r) const { return r->showing() && r->guard->enabled(); }
    static RateManager::Status Stored() { return RateManager::LoadStatus(); }

    std::int64_t clock = kDay0;
    std::vector<std::string> opened;
};

}  // namespace

// Follows one popup from the first offer through closing to its return a day later. Opening runs
// in stages: the overlay fades to 0.8 first and the panel follows. Closing takes the panel away at
// once but keeps the shield until the fade has ended.
TEST_F(RateManagerTest, ANewPlayerIsAskedAndClosingPutsItOffForADay) {
    RateManager* r = Make();
    LogCapture log;
    r->DisplayPopup();
    EXPECT_TRUE(log.ContainsExactly("Rate status: NotYetRated"));
    EXPECT_TRUE(log.ContainsExactly("Showing rate popup"));
    EXPECT_TRUE(Up(r));
    EXPECT_FALSE(r->panel->enabled()) << "the panel comes after the overlay's fade";
    Step(10);
    EXPECT_TRUE(r->panel->enabled());
    EXPECT_NEAR(r->overlay->color.a, 0.8f, 1e-4f);

    clock = kDay0 + 50;
    r->Hide();
    EXPECT_EQ(Stored(), RateManager::Status::Closed);
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::closeTimeKey), kDay0 + 50);
    EXPECT_TRUE(log.ContainsExactly("Rate left: 86400"));
    EXPECT_FALSE(r->panel->enabled());
    Step(20);
    EXPECT_FALSE(r->guard->enabled()) << "the shield goes when the overlay has faded";
    EXPECT_NEAR(r->overlay->color.a, 0, 1e-4f);

    // Offers in between (a won race, upgrades) only reschedule the same moment.
    clock = kDay0 + 3650;
    log.Clear();
    r->DisplayPopup();
    EXPECT_TRUE(log.ContainsExactly("Rate left: 82800"));
    EXPECT_FALSE(Up(r));
    // This comes to 82690 seconds of game time, short of the 82800 still left. The further 120
    // seconds take it past that point.
    Wait(86400 - 3650 - 60);
    EXPECT_FALSE(Up(r));
    Wait(120);
    EXPECT_TRUE(Up(r)) << "the scene stayed open for the whole period";
    EXPECT_EQ(log.Count("Showing rate popup"), 1) << "two schedules of one offer show it once";
}

// No test step asks for the popup here; Start schedules it from the stored closing time. One
// second before the day is over it needs the longer wait, and from 86400 on it comes with the next
// frame.
TEST_F(RateManagerTest, AClosedPopupReturnsAtASceneStartOnceTheDayIsOver) {
    PlayerPrefs::SetInt(RateManager::statusKey, static_cast<int>(RateManager::Status::Closed));
    PlayerPrefs::SetInt(RateManager::closeTimeKey, kDay0);
    struct Case {
        std::int64_t startedAt;
        const char* log;
        bool shownNextFrame;
    };
    const Case cases[] = {
        {kDay0 + 86399, "Rate left: 1", false},
        {kDay0 + 86400, "Rate left: 0", true},
        {kDay0 + 200000, "Rate left: 0", true},
    };
    for (const Case& c : cases) {
        clock = c.startedAt;
        LogCapture log;
        RateManager* r = Make();
        EXPECT_TRUE(log.ContainsExactly(c.log)) << c.log;
        world.Step(dt);
        EXPECT_EQ(Up(r), c.shownNextFrame) << c.log;
        Wait(1.5f);
        EXPECT_TRUE(Up(r)) << c.log;
        // The popup is destroyed without being answered, so the stored status and closing time
        // stay the same for the next case.
        Destroy(&r->gameObject());
        world.Step(dt);
    }
}

// The period comes from the prefs when it is set there. With no closing time the full 600 seconds
// are left; with one 100 seconds ago, 600 less 100 leaves 500.
TEST_F(RateManagerTest, TheConfiguredPeriodAndAMissingCloseTime) {
    PlayerPrefs::SetInt(RateManager::statusKey, static_cast<int>(RateManager::Status::Closed));
    PlayerPrefs::SetInt(RateManager::periodKey, 600);
    {
        LogCapture log;
        RateManager* r = Make();
        EXPECT_TRUE(log.ContainsExactly("Rate left: 600")) << "no close time counts as now";
        Destroy(&r->gameObject());
        world.Step(dt);
    }
    PlayerPrefs::SetInt(RateManager::closeTimeKey, kDay0 - 100);
    LogCapture log;
    Make();
    EXPECT_TRUE(log.ContainsExactly("Rate left: 500"));
    EXPECT_EQ(PlayerPrefs::GetInt(RateManager::periodKey), 600) << "the game never writes the period";
}

// Any answer ends the asking for good, whatever the number of stars. Four stars and even none are
// stored as bad feedback, and no page is opened for them.
TEST_F(RateManagerTest, RatingIsFinalAndOnlyFiveStarsOpenTheStore) {
    struct Case {
        int stars;
        RateManager::Status status;
        std::vector<std::string> opened;
    };
    const std::string web = "https://play.google.com/store/apps/details?id=com.example.racer&showAllReviews=true";
    const Case cases[] = {
        {5, RateManager::Status::FiveStars, {web}},
        {4, RateManager::Status::BadFeedback, {}},
        {0, RateManager::Status::BadFeedback, {}},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's final answer, which would otherwise keep the popup from
        // showing. The tutorial step is set again afterwards because the offer depends on it.
        PlayerPrefs::DeleteAll();
        Tutorial::instance()->SetStep(7);
        opened.clear();
        RateManager* r = Make();
        r->DisplayPopup();
        Step(10);
        // Sets the rating directly, without touches, so the row needs no star images here.
        r->stars->value = c.stars;
        r->Rate();
        EXPECT_EQ(Stored(), c.status) << c.stars;
        EXPECT_EQ(opened, c.opened) << c.stars;
        EXPECT_FALSE(r->showing());
        EXPECT_FALSE(PlayerPrefs::store().dirty()) << "the answer is written at once";
        Step(20);
        // Winning races and upgrading never ask again.
        r->DisplayPopup();
        // A tier sum of 36 is far above the limit and five seconds outlast the delay, so only the
        // stored answer can be holding the popup back.
        r->OnUpgrade(Tiers({12, 12, 12}));
        Wait(5);
        EXPECT_FALSE(Up(r)) << c.stars;
        Destroy(&r->gameObject());
        world.Step(dt);
    }
}

// With storeAppLinks set, the app link is tried first and the web page only after it fails. The
// fake opener refuses market: but accepts itms-apps:, which is why the second part records a
// single link.
TEST_F(RateManagerTest, OnAPhoneTheStoreAppComesFirstAndItsWebPageIfTheAppCannotBeOpened) {
    RateManager* r = Make();
    r->storeAppLinks = true;
    r->OpenGooglePlayStorePage();
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "market://details?id=com.example.racer&showAllReviews=true",
                          "https://play.google.com/store/apps/details?id=com.example.racer&showAllReviews=true"}));
    opened.clear();
    r->appStoreId = "123456789";
    r->OpenAppStorePage();
    EXPECT_EQ(opened, (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id123456789"}));
}

// The sum has to be greater than 12: 4, 4 and 4 make 12 and ask nothing, while 4, 4 and 5 make 13.
// The popup is then absent after 2.9 seconds and up after 3.1.
TEST_F(RateManagerTest, AnUpgradeAsksOnlyAboveTwelveTiersAndThreeSecondsLater) {
    RateManager* r = Make();
    r->OnUpgrade(Tiers({4, 4, 4}));
    Wait(5);
    EXPECT_FALSE(Up(r)) << "a tier sum of 12 is not yet well built";
    r->OnUpgrade(Tiers({4, 4, 5}));
    Wait(2.9f);
    EXPECT_FALSE(Up(r));
    Wait(0.2f);
    EXPECT_TRUE(Up(r));
}

// At step 6 both ways of asking stop early. The missing log line shows that the stored status is
// not even looked at.
TEST_F(RateManagerTest, NothingIsOfferedBeforeTheBasicsArePassed) {
    Tutorial::instance()->SetStep(6);
    RateManager* r = Make();
    LogCapture log;
    r->DisplayPopup();
    r->OnUpgrade(Tiers({12, 12, 12}));
    Wait(5);
    EXPECT_FALSE(Up(r));
    EXPECT_FALSE(log.Contains("Rate status"));
}

// A stored number that matches no known answer is treated as if the player had not answered yet,
// so it cannot block the popup for good.
TEST_F(RateManagerTest, AnUnknownStoredAnswerAsksAgain) {
    PlayerPrefs::SetInt(RateManager::statusKey, 7);
    RateManager* r = Make();
    r->DisplayPopup();
    EXPECT_TRUE(Up(r));
}

// The row is 500 wide around 0, so x runs from -250 to 250 and each star covers 100. The value is
// the distance from the left edge divided by 100 and rounded up: -140 is 110 from the edge and
// gives 2. Exactly on the left edge it is 0.
TEST_F(RateManagerTest, TheStarsFollowTheFingerAcrossTheRow) {
    Stars* stars = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("Stars", {0, 0}, {500, 100});
        stars = go->AddComponent<Stars>();
        for (int i = 0; i < 5; ++i)
            stars->stars[i] = Element("Star", {-200.0f + 100 * i, 0}, {90, 90}, go)->AddComponent<UI::Image>();
        return go;
    });
    stars->Build();
    // The condition starts out true and CanRate can only be seen turning it false, so this checks
    // that rating is blocked until a star has been picked.
    Condition before(true);
    stars->CanRate(before);
    EXPECT_FALSE(before.value) << "nothing picked yet";
    // Inside the row but without a touch, so it must not count as a choice.
    EXPECT_FALSE(stars->Await({0, 0}, TouchEvent::None));
    EXPECT_FALSE(stars->Await({251, 0}, TouchEvent::Press)) << "right of the row";
    EXPECT_FALSE(stars->selected);
    struct Case {
        float x;
        int value;
    };
    const Case cases[] = {{-250, 0}, {-249, 1}, {-160, 1}, {-140, 2}, {10, 3}, {140, 4}, {160, 5}, {249, 5}, {250, 5}};
    for (const Case& c : cases) {
        // A held finger is enough to set the value; no press has to come first. That is what lets
        // the rating change while the finger slides.
        EXPECT_TRUE(stars->Await({c.x, 0}, TouchEvent::Sustain)) << c.x;
        EXPECT_EQ(stars->value, c.value) << c.x;
        for (int i = 0; i < 5; ++i) {
            // The stars are lit from the left up to the value, so a value of 2 lights the stars
            // with index 0 and 1.
            const bool lit = i == 0 ? c.value > 0 : i < c.value;
            EXPECT_EQ(stars->stars[i]->color, lit ? stars->onColor : stars->offColor) << c.x << " star " << i;
        }
    }
    Condition after(true);
    stars->CanRate(after);
    EXPECT_TRUE(after.value);
}
