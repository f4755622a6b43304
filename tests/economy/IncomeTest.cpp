/*
 * Runs the linked car, driver, income and wallet frame by frame and reads the balance to see when
 * and how much is paid. Income pays its factor on a timer that the tap boost shortens, and the
 * tutorial step decides whether anything is paid. For time away, PassiveIncome(false) saves the
 * closing time, and PassiveIncome(true) compares it with the clock and opens the popup about a
 * second later; the popup's Hide pays the money. The clock and the saved values are shared state,
 * so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Analytics.h"
#include "economy/Globals.h"
#include "economy/PassiveIncomePopup.h"
#include "platform/render/TextMesh.h"
#include "services/WorkshopServices.h"
#include "tests/economy/IdleFixture.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

// Adds nothing to the fixture. The tests call Build themselves, because the tutorial step they
// start at decides whether income is paid.
class IncomeTest : public IdleFixture {};

TEST_F(IncomeTest, PaysFactorOncePerSecondFromHalfASecond) {
    Build(7);
    Frames(14);  // 0.47 s
    EXPECT_EQ(Wallet::money(), 0);
    Frames(2);  // 0.53 s
    EXPECT_FLOAT_EQ(Wallet::money(), 5);
    Frames(29);  // 1.5 s
    EXPECT_FLOAT_EQ(Wallet::money(), 5);
    Frames(2);
    EXPECT_FLOAT_EQ(Wallet::money(), 10);
    // 107 frames in all, or 3.57 s: payments at about 0.5, 1.5, 2.5 and 3.5 s make 4 x 5.
    Frames(60);
    EXPECT_FLOAT_EQ(Wallet::money(), 20);
    EXPECT_NEAR(income->perSec, 5, 1e-3);
}

TEST_F(IncomeTest, FullTapBoostHalvesTheIntervalAndDoublesTheRate) {
    Build(7);
    // The boost is set again before every frame, so it is at its limit whenever the next interval
    // is worked out.
    auto boosted = [&](int n) {
        for (int i = 0; i < n; ++i) {
            car->SetBoost(100);  // held at the limit 2 x 5 + 5
            Frames(1);
        }
    };
    boosted(45);  // the interval in force when the boost began has run out
    EXPECT_FLOAT_EQ(income->boost, 2);
    const float start = Wallet::money();
    boosted(64);  // four intervals of 16 frames (0.5 s rounded up to whole frames)
    EXPECT_FLOAT_EQ(Wallet::money() - start, 20);
    // The rate comes from the nominal half second, 5 / 0.5 = 10. Counting whole frames would give
    // 20 in 64 frames, or 9.375 a second, which is outside the tolerance.
    EXPECT_NEAR(income->perSec, 10, 0.05);
}

TEST_F(IncomeTest, DoubleIncomeMultiplierPaysTwiceThePayout) {
    Build(7);
    // The multiplier changes the amount, not the timing: 5 x 2 arrives by frame 16 and again by
    // frame 46.
    income->multiplier = 2;
    Frames(16);
    EXPECT_FLOAT_EQ(Wallet::money(), 10);
    Frames(30);
    EXPECT_FLOAT_EQ(Wallet::money(), 20);
}

TEST_F(IncomeTest, NothingIsPaidBeforeTheGameIsIntroduced) {
    Build(3);
    Frames(90);
    EXPECT_EQ(Wallet::money(), 0);
    // A direct call pays nothing either, so the tutorial holds back Earn itself and not just the
    // timer.
    income->Earn(100);
    EXPECT_EQ(Wallet::money(), 0);
}

// The rate over the car says what is paid: nothing before the introduction, the pay after it.
TEST_F(IncomeTest, TheRateShownIsTheRatePaid) {
    Build(3);
    income->unitLabel = world.CreateObject("Rate")->AddComponent<Platform::TextMesh>();
    Frames(90);
    EXPECT_EQ(income->unitLabel->text, "") << "a rate shown while nothing is paid";
    // The same income object starts paying after the step changes, so the step has to be read
    // while the game runs and not once at creation.
    tutorial->SetStep(7);
    Frames(300);
    ASSERT_GT(Wallet::money(), 0);
    // No tap boost, no multiplier: the factor is paid once a second.
    EXPECT_EQ(income->unitLabel->text, Wallet::Format(income->Factor(), true) + " / s");
}

TEST_F(IncomeTest, UpgradeRaisesTheLevelReportsAndAdvancesTheTutorial) {
    Build(3, 2);
    struct Recorder : Behaviour, IAnalytics {
        std::vector<std::string> sent;
        void SendEvent(const std::string& name, const AnalyticsArgs& args) override {
            // Both at(0) and std::get throw when the event has no argument or its first one is not
            // a 32-bit integer, so a changed argument type fails the test.
            sent.push_back(name + ":" + args.at(0).first + "=" +
                           std::to_string(std::get<std::int32_t>(args.at(0).second)));
        }
    };
    auto* rec = world.CreateObject("Analytics")->AddComponent<Recorder>();
    WorkshopServices::Current().analytics = rec;
    auto& sent = rec->sent;
    income->Upgrade();
    EXPECT_EQ(income->level, 3);
    // Nobody calls SetFactor after the upgrade, so Upgrade has to recompute the factor: 10 x 1.4 =
    // 14.
    EXPECT_FLOAT_EQ(income->Factor(), 14);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "income_upgrade:level=3");
    EXPECT_EQ(Tutorial::Step, 4);
}

TEST_F(IncomeTest, StoreTakesTheNearestLevelAndRefusesBrokenOnes) {
    Build(7);
    income->Store(Value(4.0f));
    EXPECT_EQ(income->level, 4);
    income->Store(Value(2.5f));  // halves to even
    EXPECT_EQ(income->level, 2);
    // A refused value keeps the level in force, here 2, and does not fall back to 1.
    for (float bad : {0.0f, -3.0f, std::nanf("")}) {
        income->Store(Value(bad));
        EXPECT_EQ(income->level, 2) << bad;
    }
}

TEST(OfflineIncome, AmountByTimeAway) {
    struct Case {
        long long away;
        float expected;
    };
    // The amount is factor x seconds x 0.03, so 1000 s give 14 x 1000 x 0.03 = 420. Past five
    // minutes the whole absence counts, not just the part beyond: 301 s pay 126.42.
    const Case cases[] = {
        {-5000, 0},  // the clock moved back
        {0, 0},
        {200, 0},
        {300, 0},  // five minutes exactly pay nothing
        {301, 14 * 301 * 0.03f},
        {1000, 420},
        {14400, 14 * 14400 * 0.03f},
        {36000, 14 * 14400 * 0.03f},  // counted up to four hours
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Income::OfflineAmount(14, 1, c.away), c.expected) << c.away;
    // The second argument scales the amount: 420 x 2.
    EXPECT_FLOAT_EQ(Income::OfflineAmount(14, 2, 1000), 840);
}

class OfflineIncomeFlow : public IdleFixture {
protected:
    void BuildWithPopup(int step) {
        Build(step, 3);  // Factor 14
        GameObject* go = world.CreateObject("Popup");
        popup = go->AddComponent<PassiveIncomePopup>();
        popup->income = income;
        go->SetActive(false);
        income->passiveIncome = popup;
        // The clock reads the member at every call, so a test moves time by changing now. The
        // lambda holds the fixture's pointer, which is why TearDown has to reset the clock.
        Time::SetUtcClock([this] { return now; });
    }
    // The closing time is saved as an int, so this value and the shifts added to it must stay
    // below 2147483647.
    std::int64_t now = 1'800'000'000;
    PassiveIncomePopup* popup = nullptr;
};

TEST_F(OfflineIncomeFlow, ReturnAfterAnAbsenceOffersTheMoneyOneSecondLater) {
    BuildWithPopup(7);
    Frames(2);
    income->PassiveIncome(false);
    EXPECT_EQ(PlayerPrefs::GetInt(Income::closeTimeKey), 1'800'000'000);
    now += 1000;
    income->PassiveIncome(true);
    // 20 frames are 0.67 s, before the one-second wait is over; 15 more make 1.17 s.
    Frames(20);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Frames(15);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup->money, 420);
    // Ordinary income has been paid during the frames above, so only the difference shows what the
    // popup pays. No frame may run between here and the checks.
    const float before = Wallet::money();
    popup->Hide();
    EXPECT_FLOAT_EQ(Wallet::money() - before, 420);
    // A second collection pays nothing more.
    popup->Hide();
    EXPECT_FLOAT_EQ(Wallet::money() - before, 420);
}

TEST_F(OfflineIncomeFlow, ShortOrBackwardAbsencesAndTheFirstStartOfferNothing) {
    for (std::int64_t shift : {200LL, -4000LL}) {
        BuildWithPopup(7);
        income->PassiveIncome(true);  // first start: no close time
        Frames(40);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        income->PassiveIncome(false);
        now += shift;
        income->PassiveIncome(true);
        Frames(40);
        EXPECT_FALSE(popup->gameObject().activeSelf()) << shift;
        // Clears the world for the next round, inactive popup included. The frame lets the removal
        // take effect, and the emptied preferences make the next round a first start again.
        for (auto* o : world.FindObjectsOfType<Behaviour>(true)) world.Destroy(&o->gameObject());
        Frames(1);
        PlayerPrefs::Use(nullptr);
    }
}

// The close time stays as it was while the game runs, so only the launch may count it: the
// workshop built again after a race must not pay the same absence a second time.
TEST_F(OfflineIncomeFlow, TheLaunchCountsTheAbsenceAndAWorkshopBuiltAgainDoesNot) {
    // Saved before the set-up is built, because the launch reads it in its first frames.
    PlayerPrefs::SetInt(Income::closeTimeKey, static_cast<int>(now - 1000));
    BuildWithPopup(7);
    Frames(40);
    ASSERT_TRUE(popup->gameObject().activeSelf()) << "the launch after an absence offers the money";
    popup->Hide();
    Frames(40);
    ASSERT_FALSE(popup->gameObject().activeSelf());
    now += 60;  // a race later
    auto* again = world.CreateObject("Income again")->AddComponent<Income>();
    // The second income gets the same popup and factor, so a shut popup means the absence was not
    // counted again, not that there was nothing to offer. The saved time is now 1060 s old, well
    // past five minutes.
    again->passiveIncome = popup;
    again->SetFactor(income->Factor());
    Frames(40);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(OfflineIncomeFlow, DuringTheBasicsChapterThePopupStaysShut) {
    BuildWithPopup(5);
    income->PassiveIncome(false);
    now += 5000;
    income->PassiveIncome(true);
    Frames(40);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Show is called directly to prove that the popup itself refuses at this step, whatever the
    // caller decided.
    popup->Show(420);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
