// The workshop's rating prompt: when its offers come (an upgrade that makes the car well built,
// a won race from level 2 on), and taps of the pointer on its buttons.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/management/RaceData.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "services/RateManager.h"
#include "services/Stars.h"
#include "tutorial/Tutorial.h"
#include "ui/TapButton.h"
#include "ui/TouchProvider.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr std::int64_t kNow = 1'800'000'000;

// Each test gets its own world, and SetUp fills the store before any scene loads, so the workshop
// that Open builds reads this saved game from its first frame.
class WorkshopRatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::Use(nullptr);
        Screen::SetSize(540, 960);
        // A fixed clock keeps the result independent of the day the test runs; TearDown puts the
        // real one back.
        Time::SetUtcClock([] { return kNow; });
        // Past the first chapter, consent answered in an earlier session.
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        PlayerPrefs::SetInt(Tutorial::stepKey, 7);
        PlayerPrefs::SetInt(Consent::key, 1);
        Input::Attach(world);
        Scenes::Register(world);
    }
    void TearDown() override {
        Time::ResetUtcClock();
        PlayerPrefs::Use(nullptr);
    }

    // The workshop opened on a car of these tiers.
    RateManager* Open(std::array<int, 3> tiers) {
        // Tiers go in as engine, wheels, body, so {4, 4, 5} is saved as engine 4, wheels 4, body
        // 5. They must be in the store before the scene loads. The table tests call Open once per
        // case in the same world, so use only the pointer from the latest call.
        PlayerPrefs::SetString("UpgradeSystem.status", "{\"engine\":" + std::to_string(tiers[0]) +
                                                           ",\"wheels\":" + std::to_string(tiers[1]) +
                                                           ",\"body\":" + std::to_string(tiers[2]) + "}");
        world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
        return world.FindObjectOfType<RateManager>();
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame count, where a plain cast could lose a frame
        // to float error: 2.8 s gives 84 steps and 0.2 s gives 6.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    // A press on the next frame at `at` (screen pixels), stepped; the release follows.
    void Press(Vector2 at) {
        // The script names frames by number, and the step below runs the next one. Only that frame
        // is stepped, so the touch is still down when Press returns and a test can ask who holds
        // it.
        Input::Play(InputScript().Tap(world.time().frameCount + 1, at.x, at.y));
        world.Step(kFrame);
    }
    void Tap(Vector2 at) {
        // The six frames after the press let the release through, which completes the tap.
        Press(at);
        Seconds(0.2f);
    }
    // The centre is read from the bounds at the moment of the call, so a control that is still
    // growing or moving gives a point that soon goes stale.
    static Vector2 Centre(UI::RectTransform& r) { return r.WorldBounds().center(); }
    static Vector2 Centre(TapButton& b) { return Centre(b.top->rectTransform()); }

    World world;
};

}  // namespace

TEST_F(WorkshopRatingTest, OffersComeAfterAWellBuiltCarAndAfterAWonRaceFromLevelTwo) {
    struct Case {
        const char* what;
        std::array<int, 3> tiers;
        RaceStatus race;
        int raceLevel;
        RateManager::Status answered;
        bool offered;
    };
    using S = RateManager::Status;
    // The tier sum has to reach 13 to count as well built: 4+4+4 is one short and 4+4+5 is just
    // enough. The 3, 3, 3 cars add up to 9, which leaves the race as their only ground for an
    // offer. The 5, 5, 5 cars have both grounds, so only the earlier answer can hold their prompt
    // back.
    const Case cases[] = {
        {"a car of tier sum 12, no race", {4, 4, 4}, RaceStatus::None, 1, S::NotYetRated, false},
        {"a car of tier sum 13", {4, 4, 5}, RaceStatus::None, 1, S::NotYetRated, true},
        {"a race won at level 2", {3, 3, 3}, RaceStatus::Win, 2, S::NotYetRated, true},
        {"a race won at level 1", {3, 3, 3}, RaceStatus::Win, 1, S::NotYetRated, false},
        {"a race lost at level 2", {3, 3, 3}, RaceStatus::Lose, 2, S::NotYetRated, false},
        {"a race won at level 2, rated before", {5, 5, 5}, RaceStatus::Win, 2, S::BadFeedback, false},
        {"a race won at level 2, five stars before", {5, 5, 5}, RaceStatus::Win, 2, S::FiveStars, false},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(RateManager::statusKey, static_cast<int>(c.answered));
        // What the race scene leaves behind when it loads the workshop.
        RaceData& data = RaceData::Current();
        // The race record is shared by all cases, so each one sets it afresh before the workshop
        // loads.
        data.status = c.race;
        data.level = c.raceLevel;
        data.reward = 10;
        RateManager* rate = Open(c.tiers);
        ASSERT_NE(rate, nullptr) << c.what;
        // The checks at 2.8 s and 3.2 s bracket the 3 s delay with a few frames to spare on either
        // side.
        Seconds(2.8f);
        EXPECT_FALSE(rate->showing()) << c.what << ": not before 3 s";
        Seconds(0.4f);
        EXPECT_EQ(rate->showing(), c.offered) << c.what;
        // At 6.2 s an offered prompt must not have closed by itself, and one that was not due must
        // not have come late.
        Seconds(3);
        EXPECT_EQ(rate->showing(), c.offered) << c.what << ": offered once, still up";
    }
}

TEST_F(WorkshopRatingTest, EachButtonAnswersATapOnItsOwnFace) {
    struct Case {
        const char* what;
        int star;  // touched first; 0 for none
        // True taps Rate after the star, false taps Later.
        bool onRate;
        int laterRuns, rateRuns;
        RateManager::Status answer;
    };
    using S = RateManager::Status;
    // A star counts only once Rate is tapped: two stars followed by Later are stored as Closed.
    // Rate without a star runs no listener, stores nothing and leaves the prompt up.
    const Case cases[] = {
        {"Later", 0, false, 1, 0, S::Closed},
        {"four stars, then Rate", 4, true, 0, 1, S::BadFeedback},
        {"Rate with no star touched", 0, true, 0, 0, S::NotYetRated},
        {"a star, then Later", 2, false, 1, 0, S::Closed},
    };
    for (const Case& c : cases) {
        // The answer of the previous case would otherwise carry over. The third case follows one
        // that stores BadFeedback, and a player with that answer gets no offer.
        PlayerPrefs::DeleteKey(RateManager::statusKey);
        RateManager* rate = Open({5, 5, 5});
        ASSERT_NE(rate, nullptr);
        ASSERT_TRUE(rate->closeButton && rate->rateButton && rate->stars);
        int later = 0, rated = 0;
        // The listeners hold references to this pass's counters, so they must not run after the
        // pass ends.
        rate->closeButton->OnButtonPress.AddListener([&] { ++later; });
        rate->rateButton->OnButtonPress.AddListener([&] { ++rated; });
        Seconds(4.5f);  // offered 3 s in; the shade fades, then the card grows in
        ASSERT_TRUE(rate->showing()) << c.what;
        // At full scale the card has stopped growing, so the centres taken below are where the
        // buttons will be when the tap lands.
        ASSERT_NEAR(rate->panel->transform().localScale.x, 1, 1e-3f) << c.what;
        EXPECT_TRUE(rate->rateButton->isDisabled()) << c.what << ": greyed until a star is touched";

        if (c.star > 0) {
            // Stars are counted from 1 and stored from 0, so four stars is index 3.
            Tap(Centre(rate->stars->stars[static_cast<size_t>(c.star - 1)]->rectTransform()));
            EXPECT_EQ(rate->stars->value, c.star) << c.what;
        }
        TapButton& target = c.onRate ? *rate->rateButton : *rate->closeButton;
        Tap(Centre(target));
        EXPECT_EQ(later, c.laterRuns) << c.what;
        EXPECT_EQ(rated, c.rateRuns) << c.what;
        EXPECT_EQ(RateManager::LoadStatus(), c.answer) << c.what;
        EXPECT_EQ(rate->showing(), c.answer == S::NotYetRated) << c.what;
    }
}

TEST_F(WorkshopRatingTest, TheHiddenPopupTakesNoTouchesAndTheShownOneTakesThemAll) {
    RateManager* rate = Open({5, 5, 5});
    ASSERT_NE(rate, nullptr);
    const auto ofPopup = [&](const TouchReceiver* r) {
        return r && (r == rate->closeButton.get() || r == rate->rateButton.get() || r == rate->stars.get() ||
                     r == rate->guard.get());
    };
    // Hidden, the card is shrunk to nothing: all its controls sit on its pivot.
    const Vector2 pivot(rate->panel->transform().position().x, rate->panel->transform().position().y);
    // With both centres on one point, a single press at the pivot tries the hidden controls
    // together.
    EXPECT_EQ(Centre(*rate->closeButton), Centre(*rate->rateButton));
    Press(pivot);
    // No active receiver at all also passes, as ofPopup is false for null.
    EXPECT_FALSE(ofPopup(TouchProvider::Active())) << "a touch on the hidden card's pivot reached the popup";
    Seconds(0.3f);

    // About 4.8 s have now passed since the workshop opened, enough for the offer at 3 s and for
    // the card to grow in.
    Seconds(4.5f);
    ASSERT_TRUE(rate->showing());
    EXPECT_NE(Centre(*rate->closeButton), Centre(*rate->rateButton));
    // Anywhere on the screen outside the card, the shade takes the touch.
    for (Vector2 at : {Vector2(20, 20), Vector2(520, 940), Vector2(270, 100)}) {
        Press(at);
        EXPECT_EQ(TouchProvider::Active(), rate->guard.get()) << at.x << "," << at.y;
        // The release has to go through before the next press, or the shade could still be holding
        // the earlier touch.
        Seconds(0.3f);
    }
}
