/*
 * Exercises what the player meets after the finish: the wheel's needle and zones, the counting
 * reward line, the buttons a result offers and their tie to advert readiness. The wheel is checked
 * on its own, while the rest drive the panel that the fixture builds, without running a race.
 * Those tests create the ads manager first, then the race objects, and let stepped frames carry
 * the animation, the delays and the advert poll.
 */
#include <string>
#include <vector>

#include "RaceFlowFixture.h"

using namespace Racer;

namespace {

using RaceEndTest = RaceFlowFixture;

// The sign of the angle is ignored and a boundary belongs to the outer zone: 23.9 gives 4, 24
// gives 2, 66 gives 3. Zones 2 and 3 lie on both sides of 4, which makes five.
TEST(LuckyWheelTest, TheNeedleAnglePicksOneOfFiveZones) {
    const std::vector<std::pair<float, int>> rows = {{0, 4},  {23.9f, 4},  {24, 2},  {65.9f, 2}, {66, 3},
                                                     {85, 3}, {-23.9f, 4}, {-24, 2}, {-66, 3},   {-85, 3}};
    for (const auto& [angle, zone] : rows) EXPECT_EQ(LuckyWheel::Zone(angle), zone) << angle;
    LuckyWheel wheel;
    EXPECT_NEAR(wheel.Angle(0.5f), 85, 1e-3f);
    EXPECT_NEAR(wheel.Angle(1.0f), 0, 0.01f);
    EXPECT_NEAR(wheel.Angle(1.5f), -85, 1e-3f);
    EXPECT_NEAR(wheel.Angle(2.5f), 85, 1e-2f);  // a full cycle takes 2 s
}

// The count-up starts 18 % of the way (1386 of 900 -> 3600) and reaches its target at about 0.435 of its second.
TEST_F(RaceEndTest, TheSubtitleCountsUpToTheMultipliedReward) {
    MakeManager(false);
    BuildRace();
    panel->gameObject().SetActive(true);
    Platform::LogCapture log;
    panel->SetSubtitle("REWARD: $", 900, 3600);
    EXPECT_TRUE(log.ContainsExactly("subtitle: 900 -> 3600"));
    EXPECT_EQ(panel->subtitle->text, "REWARD: $1.39K");
    StepFor(0.4f);
    EXPECT_NE(panel->subtitle->text, "REWARD: $3.60K");
    // Three more frames bring the clock from 0.40 s to 0.46 s, just past the 0.435 s at which the
    // target is reached.
    StepFor(0.06f);
    EXPECT_EQ(panel->subtitle->text, "REWARD: $3.60K");
    StepFor(1);
    EXPECT_EQ(panel->subtitle->text, "REWARD: $3.60K");
    EXPECT_NEAR(EndPanel::CountUpShare(0.435f), 1, 1e-2f);
}

// Which buttons a result offers, and when the plain way out appears.
TEST_F(RaceEndTest, TheOffersDependOnTheResultAndOnARetryAlreadyUsed) {
    MakeManager(false);
    BuildRace();
    struct Row {
        bool won, retryUsed;
        bool reward, retry, wheelShown;
        float plainAfter;
    };
    const std::vector<Row> rows = {
        {true, false, true, false, true, 3.5f},
        {true, true, true, false, true, 3.5f},
        {false, false, false, true, false, 3},
        {false, true, false, false, false, 0.5f},
    };
    for (const Row& r : rows) {
        panel->Show("T", "S", r.won, r.retryUsed);
        EXPECT_EQ(panel->rewardButton->gameObject().activeSelf(), r.reward) << r.won << r.retryUsed;
        EXPECT_EQ(panel->retryButton->gameObject().activeSelf(), r.retry) << r.won << r.retryUsed;
        EXPECT_EQ(wheel->gameObject().activeSelf(), r.wheelShown);
        StepFor(r.plainAfter - 0.1f);
        // The plain button is held back by its scale, so the test reads the scale and not the
        // active flag.
        EXPECT_LT(panel->button->transform().localScale.y, 0.01f) << r.won << r.retryUsed;
        StepFor(0.9f);
        EXPECT_GT(panel->button->transform().localScale.y, 0.5f) << r.won << r.retryUsed;
        panel->Hide();
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
}

// The advert buttons are enabled exactly while an advert is ready; the poll runs each second.
TEST_F(RaceEndTest, AdvertButtonsFollowAdvertReadiness) {
    // The manager must be enabled here, since a disabled one grants adverts without the SDK.
    MakeManager(true);
    BuildRace();
    panel->Show("YOU LOST!", "REWARD: $100", false, false);
    world.Step(0.02f);
    EXPECT_TRUE(panel->retryButton->isDisabled());
    MakeAdvertReady();
    StepFor(1.1f);
    EXPECT_FALSE(panel->retryButton->isDisabled());
    EXPECT_FALSE(panel->button->isDisabled());
}

}  // namespace
