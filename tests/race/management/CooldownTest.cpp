#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "RaceFlowFixture.h"
#include "race/management/Cooldown.h"

using namespace Racer;

namespace {

class CooldownTest : public RaceFlowFixture {
protected:
    void SetUp() override {
        RaceFlowFixture::SetUp();
        Platform::Time::SetUtcClock([this] { return now; });
        auto* go = world.CreateObject("Cooldown");
        go->AddComponent<Platform::UI::RectTransform>();
        cooldown = go->AddComponent<Cooldown>();
        cooldown->timer = Ui<Platform::UI::Text>("Timer", &go->transform());
        cooldown->button = Ui<TapButton>("Race", nullptr);
        cooldown->button->OnButtonPress.AddListener([this] { ++presses; });
    }
    void TearDown() override {
        Platform::Time::ResetUtcClock();
        RaceFlowFixture::TearDown();
    }
    // Sent away with the countdown as it is, back `away` seconds later.
    void Away(std::int64_t away) {
        Platform::PlayerPrefs::SetInt(Cooldown::closeTimeKey, static_cast<int>(now));
        cooldown->PassTime(false);
        now += away;
        cooldown->PassTime(true);
    }
    std::int64_t now = 1'800'000'000;
    Cooldown* cooldown = nullptr;
    int presses = 0;
};

TEST(CooldownText, ShowsMinutesAndSecondsRoundedUp) {
    const std::vector<std::pair<float, std::string>> rows = {{59, "01:00"},    {0.2f, "00:01"}, {0, "00:01"},
                                                             {58.5f, "00:59"}, {119, "02:00"},  {3599, "60:00"}};
    for (const auto& [s, text] : rows) EXPECT_EQ(Cooldown::ConvertSecondsToHhMm(s), text) << s;
}

// After a race the badge starts at 59 s (01:00), counts down to 00:01 and goes after about 59 s.
TEST_F(CooldownTest, ARaceStartsAMinuteThatRunsOut) {
    MakeManager(false);
    world.Step(0.02f);
    EXPECT_FALSE(cooldown->counting());
    cooldown->Begin();
    EXPECT_NEAR(cooldown->left(), 59, 1e-4f);
    StepFor(0.5f, 0.1f);
    EXPECT_EQ(cooldown->timer->text, "00:59");
    StepFor(58, 0.1f);
    EXPECT_EQ(cooldown->timer->text, "00:01");
    EXPECT_TRUE(cooldown->counting());
    StepFor(0.6f, 0.1f);
    EXPECT_FALSE(cooldown->counting());
}

// The time spent away is credited, at most 2880 s; a clock moved back lengthens the wait.
TEST_F(CooldownTest, TimeAwayIsCreditedUpToFortyEightMinutes) {
    MakeManager(false);
    struct Row {
        float left;
        std::int64_t away;
        float expected;  // 0: ended
    };
    const std::vector<Row> rows = {
        {40, 30, 10}, {40, 60, 0}, {3600, 7200, 3600 - 2880}, {40, -100, 140}, {40, 0, 40},
    };
    for (const Row& r : rows) {
        cooldown->Begin(r.left);
        world.Step(0.0001f);
        Away(r.away);
        EXPECT_NEAR(cooldown->left(), r.expected, 0.01f) << r.left << " away " << r.away;
        EXPECT_EQ(cooldown->counting(), r.expected > 0);
        cooldown->Stop();
    }
    // Nothing running when sent away: nothing comes back.
    Away(10);
    EXPECT_FLOAT_EQ(Platform::PlayerPrefs::GetFloat(Cooldown::cooldownKey), -1);
    EXPECT_FALSE(cooldown->counting());
}

// While an advert plays (the ads manager paused) the countdown does not move.
TEST_F(CooldownTest, ThePausedAdsManagerFreezesTheCountdown) {
    MakeManager(false);
    cooldown->Begin(30);
    LumenAdsManager::Pause();
    StepFor(10, 0.1f);
    EXPECT_NEAR(cooldown->left(), 30, 0.01f);
    LumenAdsManager::Resume();
    StepFor(10, 0.1f);
    EXPECT_NEAR(cooldown->left(), 20, 0.15f);
}

TEST_F(CooldownTest, AnInactiveBadgeStartsNoCountdown) {
    MakeManager(false);
    cooldown->gameObject().SetActive(false);
    cooldown->Begin();
    cooldown->gameObject().SetActive(true);
    EXPECT_FALSE(cooldown->counting());
}

// The advert ends the cooldown and presses the race button.
TEST_F(CooldownTest, TheAdvertEndsTheWaitAndPressesTheRaceButton) {
    MakeManager(false);
    cooldown->Begin();
    world.Step(0.02f);
    cooldown->StopWithAds();
    EXPECT_FALSE(cooldown->counting());
    EXPECT_EQ(presses, 1);
}

}  // namespace
