/*
 * Drives the tutorial by a single integer step and checks what follows from it: the chapter, what
 * the buying, income and racing permits allow, which overlay panel shows and where the hand
 * points. Most tests begin with Start, which writes any saved step before the instance that reads
 * it is made. SetStep, Proceed, Revert or a cue given to Heard then moves the step, and an overlay
 * built by MakeScreen is watched through its canvases, sinks, hand and recorded events. The
 * overlay follows Proceed only after a delay, so frames have to be played before looking at it; a
 * Revert shows at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"
#include "ui/TouchMovement.h"
#include "ui/TouchSink.h"

using namespace Racer;

using namespace Platform;

namespace {

class TutorialTest : public UiFixture {
protected:
    // A negative value writes nothing, which is how a fresh install is set up. The write comes
    // before instance() so that the saved step is in place when the tutorial reads it.
    Tutorial* Start(int stored) {
        if (stored >= 0) PlayerPrefs::SetInt("Tutorial.step", stored);
        return Tutorial::instance();
    }
    // The default of -1 tells "nothing stored" apart from a stored step 0.
    int Stored() { return PlayerPrefs::GetInt("Tutorial.step", -1); }

    // An overlay with `panels` step panels, each with a sink and a hand anchor at x = 100 i.
    TutorialScreen* MakeScreen(int panels) {
        TutorialScreen* screen = nullptr;
        // Components added inside the callback do not start until it returns. That leaves time to
        // set phaseContainer and hand and to wire both listeners; a tutorial that is already
        // completed raises its events during this very call, and they would be missed otherwise.
        world.Instantiate([&] {
            GameObject* go = Element("Tutorial", {0, 0}, {1080, 1920});
            GameObject* container = Element("Phases", {0, 0}, {1080, 1920}, go);
            for (int i = 0; i < panels; ++i) {
                GameObject* panel = Element("Step", {0, 0}, {1080, 1920}, container);
                panel->AddComponent<UI::Canvas>();
                Element("Sink", {0, 0}, {1080, 1920}, panel)->AddComponent<TouchSink>();
                Element("Anchor", {100.0f * static_cast<float>(i), 0}, {10, 10}, panel);
                // SetHand comes last, when the panel's anchor child already exists.
                panel->AddComponent<TutorialStep>()->SetHand();
            }
            // The hand is a child of the overlay, beside the panels' container, so it can glide
            // from one panel's anchor to another's and is not switched with a panel.
            UI::Image* hand = Element("Hand", {0, 0}, {50, 50}, go)->AddComponent<UI::Image>();
            screen = go->AddComponent<TutorialScreen>();
            screen->phaseContainer = container;
            screen->hand = hand;
            screen->OnAfterIntroduction.Wire([this] { events.push_back("introduced"); });
            screen->OnCompletion.Wire([this] { events.push_back("completed"); });
            return go;
        });
        return screen;
    }
    // A panel counts as shown by its Canvas being enabled, not by its object being active; the
    // flags come in the order of the steps.
    static std::vector<bool> Shown(TutorialScreen* s) {
        std::vector<bool> out;
        for (auto& step : s->steps) out.push_back(step->GetComponent<UI::Canvas>()->enabled());
        return out;
    }
    // Filled by the listeners in the order they fire, so a comparison checks both the order and
    // the number of calls.
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TutorialTest, FreshInstallStartsAtZeroAndOnlyBuyingIsPermitted) {
    Tutorial* t = Start(-1);
    EXPECT_EQ(t->step(), 0);
    EXPECT_EQ(Tutorial::Step, 0);
    EXPECT_EQ(t->chapter, Tutorial::Chapter::Basics);
    EXPECT_FALSE(Tutorial::Introduced());
}

TEST_F(TutorialTest, PermitsByStep) {
    struct Case {
        int step;
        bool buy, income, race;
    };
    // Steps next to each other can differ in a single permit: 7 and 9 allow buying and income but
    // no race, while 8 between them allows all three.
    const Case table[] = {
        {0, true, false, false}, {1, false, false, false}, {2, false, false, false}, {3, false, true, false},
        {4, true, false, false}, {5, true, false, false},  {6, false, false, false}, {7, true, true, false},
        {8, true, true, true},   {9, true, true, false},   {11, true, true, true},   {12, true, true, false},
        {13, true, true, true},
    };
    Tutorial* t = Start(-1);
    for (const auto& c : table) {
        t->SetStep(c.step);
        // Each condition starts true, so a false afterwards can only have come from the permit.
        Condition buy(true), income(true), race(true);
        t->BuyingPermit(buy);
        t->IncomePermit(income);
        t->RacePermit(race);
        EXPECT_EQ(buy.value, c.buy) << c.step;
        EXPECT_EQ(income.value, c.income) << c.step;
        EXPECT_EQ(race.value, c.race) << c.step;
        // A condition some other rule has already refused must stay refused, even at a step such
        // as 0 where the tutorial itself allows buying.
        Condition vetoed(false);
        t->BuyingPermit(vetoed);
        EXPECT_FALSE(vetoed.value) << "a permit only ever narrows";
    }
}

TEST_F(TutorialTest, ChapterFromTheStoredStep) {
    struct Case {
        int stored, step;
        Tutorial::Chapter chapter;
    };
    // The rows sit on the chapter borders: 7 is the first Racing step, 10 the last, and 11 the
    // first of Boosters. The -1 row stores nothing and so starts at 0.
    const Case table[] = {{-1, 0, Tutorial::Chapter::Basics},
                          {7, 7, Tutorial::Chapter::Racing},
                          {10, 10, Tutorial::Chapter::Racing},
                          {11, 11, Tutorial::Chapter::Boosters},
                          {13, 13, Tutorial::Chapter::Boosters}};
    for (const auto& c : table) {
        // Each row gets its own World and emptied preferences, so that instance() makes a tutorial
        // that reads this row's value and not the state left by the row before.
        World w;
        Log::SetConsole(false);
        PlayerPrefs::DeleteAll();
        Tutorial* t = Start(c.stored);
        EXPECT_EQ(t->step(), c.step);
        EXPECT_EQ(t->chapter, c.chapter) << c.stored;
    }
}

TEST_F(TutorialTest, ProceedOnlyByOne) {
    Tutorial* t = Start(-1);
    // From 3, a call with 5 would skip a step and one with 3 would repeat it; both are refused and
    // leave the step alone. Only 4 is taken.
    t->SetStep(3);
    EXPECT_FALSE(t->Proceed(5));
    EXPECT_FALSE(t->Proceed(3));
    EXPECT_EQ(t->step(), 3);
    EXPECT_TRUE(t->Proceed(4));
    EXPECT_EQ(Tutorial::Step, 4);
}

TEST_F(TutorialTest, OnlyStepsAfterBasicsAreStored) {
    Tutorial* t = Start(-1);
    // Steps 1 to 6 pass without touching the preferences, and 7 is the first to be written. A new
    // player who quits before that starts again from 0.
    for (int s = 1; s <= 6; ++s) ASSERT_TRUE(t->Proceed(s));
    EXPECT_EQ(Stored(), -1);
    EXPECT_TRUE(t->Proceed(7));
    EXPECT_EQ(Stored(), 7);
    EXPECT_TRUE(Tutorial::Introduced());
}

TEST_F(TutorialTest, RevertTakesBackOneStepUnlessForced) {
    Tutorial* t = Start(10);
    // From 10, going to 8 is two steps back and is refused, but 9 and then 8 are taken one at a
    // time.
    EXPECT_FALSE(t->Revert(8));
    EXPECT_EQ(t->step(), 10);
    EXPECT_TRUE(t->Revert(9));
    EXPECT_TRUE(t->Revert(8));
    EXPECT_EQ(t->step(), 8);
    EXPECT_EQ(Stored(), 8);
    // The second argument lifts the one-step limit, so 8 goes straight to 0. The saved 8 is left
    // as it was, and a later start would resume there.
    EXPECT_TRUE(t->Revert(0, true));
    EXPECT_EQ(t->step(), 0);
    EXPECT_EQ(Stored(), 8) << "Basics steps are not stored";
}

TEST_F(TutorialTest, OverlayShowsTheCurrentPanelAndRefreshesAfterProceeding) {
    Tutorial* t = Start(-1);
    TutorialScreen* screen = MakeScreen(3);
    ASSERT_EQ(screen->steps.size(), 3u);
    EXPECT_EQ(Shown(screen), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(screen->steps[0]->GetComponentInChildren<TouchSink>(true)->enabled());
    EXPECT_FALSE(screen->steps[1]->GetComponentInChildren<TouchSink>(true)->enabled());
    EXPECT_EQ(screen->handAnchor.get(), screen->steps[0]->handAnchor());
    ASSERT_TRUE(t->Proceed(1));
    Step(10);  // 0.33 s
    // Ten frames after Proceed the old panel still shows and after twelve the new one does, so the
    // delay lies between about 0.33 and 0.4 s. A change to the delay or to the frame length has to
    // keep the two checks on either side of it.
    EXPECT_EQ(Shown(screen), (std::vector<bool>{true, false, false}));
    Step(2);
    EXPECT_EQ(Shown(screen), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(screen->handAnchor.get(), screen->steps[1]->handAnchor());
    // The hand glides to the anchor of the second panel.
    Step(60);
    EXPECT_NEAR(screen->hand->rectTransform().position().x, screen->handAnchor->position().x, 0.01f);
    // A revert refreshes at once.
    ASSERT_TRUE(t->Revert(0));
    EXPECT_EQ(Shown(screen), (std::vector<bool>{true, false, false}));
    // Steps 0 and 1 belong to Basics, so neither the introduction nor the completion may have been
    // announced.
    EXPECT_TRUE(events.empty());
}

TEST_F(TutorialTest, OnlyTheLastRegisteredScreenHearsTheStepAndAGoneOneIsSkipped) {
    Tutorial* t = Start(-1);
    TutorialScreen* first = MakeScreen(2);
    TutorialScreen* second = MakeScreen(2);
    EXPECT_EQ(t->currentScreen.get(), second);
    // Registering a second screen replaces the first one's listener instead of adding to it.
    EXPECT_EQ(t->OnShowCurrent.listenerCount(), 1);
    ASSERT_TRUE(t->Proceed(1));
    Step(12);
    EXPECT_EQ(Shown(second), (std::vector<bool>{false, true}));
    EXPECT_EQ(Shown(first), (std::vector<bool>{true, false})) << "the earlier screen is no longer told";
    // A screen destroyed before the delayed refresh is simply not shown.
    ASSERT_TRUE(t->Proceed(2));
    // The refresh for step 2 is still pending when its screen goes away. The frames that follow
    // must get past the due time without touching the destroyed screen, and the step itself stays
    // moved.
    world.Destroy(&second->gameObject());
    Step(12);
    EXPECT_EQ(t->step(), 2);
}

TEST_F(TutorialTest, StepBeyondThePanelsHidesThemAllAndKeepsTheHand) {
    Tutorial* t = Start(-1);
    TutorialScreen* screen = MakeScreen(2);
    t->SetStep(1);
    screen->ShowCurrent();
    UI::RectTransform* anchor = screen->handAnchor.get();
    // With two panels, step 5 matches none of them, so both go dark. The hand anchor keeps
    // pointing at the one from step 1 and does not become null.
    t->SetStep(5);
    screen->ShowCurrent();
    EXPECT_EQ(Shown(screen), (std::vector<bool>{false, false}));
    EXPECT_EQ(screen->handAnchor.get(), anchor);
}

TEST_F(TutorialTest, CompletedTutorialNeverShowsTheOverlay) {
    // 13 is the completed step. Both events fire while the screen is being built, and its three
    // panels are never collected into steps.
    Start(13);
    TutorialScreen* screen = MakeScreen(3);
    EXPECT_EQ(events, (std::vector<std::string>{"introduced", "completed"}));
    EXPECT_TRUE(screen->steps.empty());
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_FALSE(screen->phaseContainer->activeSelf());
    EXPECT_FALSE(screen->enabled());
}

TEST_F(TutorialTest, ReachingTheEndStopsTheOverlayForGood) {
    Tutorial* t = Start(12);
    TutorialScreen* screen = MakeScreen(3);
    EXPECT_EQ(events, (std::vector<std::string>{"introduced"}));
    ASSERT_TRUE(t->Proceed(13));
    Step(12);
    // Step 12 is past the introduction, so that event fires once on start. The refresh after
    // reaching 13 raises it again before the completion, so a listener has to bear being called
    // twice.
    EXPECT_EQ(events, (std::vector<std::string>{"introduced", "introduced", "completed"}));
    EXPECT_FALSE(screen->phaseContainer->activeSelf());
    // The hand lies outside the container, so hiding the panels does not hide it; it has to be
    // switched off by itself.
    EXPECT_FALSE(screen->hand->gameObject().activeSelf());
    EXPECT_FALSE(screen->enabled());
}

TEST_F(TutorialTest, DisabledScreenDoesNotRegister) {
    Start(-1);
    TutorialScreen* screen = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("Tutorial", {0, 0}, {10, 10});
        screen = go->AddComponent<TutorialScreen>();
        // Disabled inside the callback, before the screen has started, it never makes itself the
        // current screen.
        screen->SetEnabled(false);
        return go;
    });
    EXPECT_EQ(Tutorial::instance()->currentScreen.get(), nullptr);
}

TEST_F(TutorialTest, HandClosesAShareOfTheGapAndTakesTheAnchorsPose) {
    struct Case {
        float distance;
        float share;  // 0.25 / (min(d^2, 4) / 10 + 1) + 0.1
    };
    // The squared distance is capped at 4, so 300 and 2 give the same share: 0.25 / 1.4 + 0.1 is
    // about 0.279, which moves the hand 83.6 of the 300 in one frame. Nearer in the share grows:
    // about 0.327 at 1 and 0.344 at 0.5.
    const Case table[] = {
        {300, 0.25f / 1.4f + 0.1f}, {2, 0.25f / 1.4f + 0.1f}, {1, 0.25f / 1.1f + 0.1f}, {0.5f, 0.25f / 1.025f + 0.1f}};
    Start(-1);
    TutorialScreen* screen = MakeScreen(1);
    UI::RectTransform* anchor = screen->handAnchor.get();
    ASSERT_NE(anchor, nullptr);
    anchor->transform().localScale = Vector3(2, 2, 1);
    anchor->transform().localRotation = Math3D::Euler(0, 0, 90);
    for (const auto& c : table) {
        SCOPED_TRACE(c.distance);
        // The last row's frame has moved and turned the hand, so both are put back before
        // measuring. The scale needs no reset because it is copied whole from the anchor.
        screen->hand->rectTransform().anchoredPosition = {0, 0};
        screen->hand->transform().localRotation = Math3D::Identity();
        anchor->anchoredPosition = {c.distance, 0};
        const float from = screen->hand->rectTransform().position().x;
        const float to = anchor->position().x;
        // The shares are worked out in world units, so this first makes sure that one unit of
        // anchoredPosition is one unit of world distance here.
        ASSERT_NEAR(to - from, c.distance, 1e-3f);
        Step();
        EXPECT_NEAR(screen->hand->rectTransform().position().x - from, c.share * c.distance, 1e-3f);
        EXPECT_EQ(screen->hand->transform().localScale, Vector3(2, 2, 1));
        // The anchor is turned by 90 degrees, and 0.15 * 90 = 13.5. The turn is eased over frames,
        // while the scale arrives in a single one.
        EXPECT_NEAR(Math3D::Angle(screen->hand->transform().rotation(), Math3D::Identity()), 13.5f, 0.01f)
            << "15 % of the way to the anchor's turn";
    }
    screen->handAnchor = nullptr;
    Step();
    EXPECT_FALSE(screen->hand->enabled()) << "no anchor: the hand is hidden";
}

TEST_F(TutorialTest, PanelsSwitchTheirSinksAndHintsWithThem) {
    Tutorial* t = Start(-1);
    TutorialScreen* screen = MakeScreen(2);
    std::vector<TouchMovement*> hints;
    for (auto& step : screen->steps) {
        // These hints join panels that are already set up, so a switch must also reach components
        // added later.
        GameObject* hint = Element("Hint", {0, 0}, {10, 10}, &step->gameObject());
        hint->SetActive(false);  // switched even when inactive
        hints.push_back(hint->AddComponent<TouchMovement>());
    }
    // Panel 0 is showing at the start, so going to 1 and back to 0 switches each panel both ways.
    for (int s : {1, 0}) {
        t->SetStep(s);
        screen->ShowCurrent();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << s << " panel " << i);
            EXPECT_EQ(hints[static_cast<size_t>(i)]->enabled(), i == s);
            EXPECT_EQ(screen->steps[static_cast<size_t>(i)]->GetComponentInChildren<TouchSink>(true)->enabled(),
                      i == s);
        }
    }
}

// ---- the saved step, checked where it is read

TEST_F(TutorialTest, ASavedStepOutsideTheTutorialStartsItOverWithALineNamingTheValue) {
    struct Case {
        const char* name;
        // A function rather than a value, because the rows save an int, a float or a string under
        // the same key.
        std::function<void()> save;
        int step;
        const char* logged;  // none: nothing is said
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 13 is the last step accepted and 14 the first refused. Only a stored int counts: a 7 saved
    // as a float or as text starts the tutorial over too. In the logged text a line break becomes
    // a question mark and a long value is cut short, so the warning stays on one line.
    const Case table[] = {
        {"first step", [] { PlayerPrefs::SetInt("Tutorial.step", 0); }, 0, nullptr},
        {"a Basics step", [] { PlayerPrefs::SetInt("Tutorial.step", 3); }, 3, nullptr},
        {"racing", [] { PlayerPrefs::SetInt("Tutorial.step", 9); }, 9, nullptr},
        {"completed", [] { PlayerPrefs::SetInt("Tutorial.step", 13); }, 13, nullptr},
        {"one past the end", [] { PlayerPrefs::SetInt("Tutorial.step", 14); }, 0, "holds 14,"},
        {"negative", [] { PlayerPrefs::SetInt("Tutorial.step", -1); }, 0, "holds -1,"},
        {"largest int", [] { PlayerPrefs::SetInt("Tutorial.step", INT_MAX); }, 0, "holds 2147483647,"},
        {"smallest int", [] { PlayerPrefs::SetInt("Tutorial.step", INT_MIN); }, 0, "holds -2147483648,"},
        {"NaN", [nan] { PlayerPrefs::SetFloat("Tutorial.step", nan); }, 0, "the fraction NaN"},
        {"infinity", [inf] { PlayerPrefs::SetFloat("Tutorial.step", inf); }, 0, "the fraction inf"},
        {"minus infinity", [inf] { PlayerPrefs::SetFloat("Tutorial.step", -inf); }, 0, "the fraction -inf"},
        {"huge", [] { PlayerPrefs::SetFloat("Tutorial.step", 3.4e38f); }, 0, "the fraction 3399999952"},
        {"a step as a fraction", [] { PlayerPrefs::SetFloat("Tutorial.step", 7); }, 0, "the fraction 7,"},
        {"text", [] { PlayerPrefs::SetString("Tutorial.step", "7"); }, 0, "the text \"7\""},
        {"long text with a line break", [] { PlayerPrefs::SetString("Tutorial.step", "7\n" + std::string(100, 'x')); },
         0, "the text \"7?xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        World w;
        Log::SetConsole(false);
        PlayerPrefs::DeleteAll();
        c.save();
        std::vector<std::string> warnings;
        // The listener is in place before instance(), since the warning is given while the saved
        // step is read. It is removed right after, as it holds a reference to this row's warnings.
        const int id = Log::AddListener([&](Log::Level l, const std::string& m) {
            if (l == Log::Level::Warning) warnings.push_back(m);
        });
        Tutorial* t = Tutorial::instance();
        Log::RemoveListener(id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->step(), c.step);
        if (!c.logged) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Tutorial.step"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
        EXPECT_EQ(t->chapter, Tutorial::Chapter::Basics);
        EXPECT_FALSE(Tutorial::Introduced());
        // Proceed takes only the next step, so success with 1 also shows that the tutorial really
        // stands at 0.
        EXPECT_TRUE(t->Proceed(1)) << "the tutorial plays on from the start";
    }
}

TEST_F(TutorialTest, StepsAtTheEndsOfTheNumbersNeverWrapAround) {
    Tutorial* t = Start(-1);
    t->SetStep(INT_MAX);
    // If INT_MAX + 1 wrapped to INT_MIN, this would look like the next step and be accepted.
    // SetStep takes such values unclamped, so the comparison itself must hold at both ends.
    EXPECT_FALSE(t->Proceed(INT_MIN)) << "one past the largest step is not the smallest";
    EXPECT_EQ(t->step(), INT_MAX);
    t->SetStep(INT_MIN);
    EXPECT_FALSE(t->Revert(INT_MAX)) << "one below the smallest step is not the largest";
    EXPECT_EQ(t->step(), INT_MIN);
    EXPECT_FALSE(Tutorial::Allows(Tutorial::Feature::BuyParts)) << "before the first step nothing is allowed";
    t->SetStep(INT_MAX);
    EXPECT_TRUE(Tutorial::Allows(Tutorial::Feature::Racing)) << "past the last step, as completed";
}

// ---- the script

TEST_F(TutorialTest, ADeedMovesTheTutorialOnceEvenWhereTheNextStepAwaitsTheSameDeed) {
    // Buying at step 4 moves to 5, whose own deed is buying too: one purchase, one step.
    Tutorial* t = Start(-1);
    t->SetStep(4);
    // Heard returns whether the cue moved the step. A cue that went on being matched against the
    // new step would run from 4 straight to 6 here.
    EXPECT_TRUE(Tutorial::Heard(Tutorial::Cue::PartBought));
    EXPECT_EQ(t->step(), 5);
    EXPECT_TRUE(Tutorial::Heard(Tutorial::Cue::PartBought));
    EXPECT_EQ(t->step(), 6);
    EXPECT_FALSE(Tutorial::Heard(Tutorial::Cue::PartBought)) << "merging is what step 6 waits for";
    EXPECT_EQ(t->step(), 6);
}

TEST_F(TutorialTest, ARaceEndPassesTheStepAfterItAndALeftMatchGoesBackToTheSearch) {
    struct Case {
        int from;
        Tutorial::Cue cue;
        int to;
    };
    // A cue may jump where Proceed may not: a race end takes 9 past 10 to 11, and doubled income
    // takes 11 to 13. RewardsShown goes backwards, from 12 to 11. A race end at 8 and a left race
    // at 11 change nothing.
    const Case table[] = {
        {9, Tutorial::Cue::RaceEnded, 11},          {10, Tutorial::Cue::RaceEnded, 11},
        {8, Tutorial::Cue::RaceEnded, 8},           {9, Tutorial::Cue::RaceLeft, 8},
        {10, Tutorial::Cue::RaceLeft, 8},           {11, Tutorial::Cue::RaceLeft, 11},
        {11, Tutorial::Cue::DoubleIncomeTaken, 13}, {12, Tutorial::Cue::RewardsShown, 11},
    };
    Tutorial* t = Start(-1);
    for (const Case& c : table) {
        t->SetStep(c.from);
        Tutorial::Heard(c.cue);
        EXPECT_EQ(t->step(), c.to) << "from " << c.from;
    }
}
