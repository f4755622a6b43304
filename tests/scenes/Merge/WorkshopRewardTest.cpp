// The workshop after a race, and while it pays: the reward reaches the counter by counting up
// with its coins (the wallet has it at once), the rating prompt waits for the count, and each
// timed payout floats its "+$" over the car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkshopScene.h"
#include "economy/Income.h"
#include "economy/TextMoneyLabel.h"
#include "economy/Wallet.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/management/RaceData.h"
#include "services/RateManager.h"

using namespace Racer;
using namespace Platform;

namespace {

class WorkshopRewardTest : public Testing::WorkshopScene {
protected:
    void SetUp() override {
        WorkshopScene::SetUp();
        Screen::SetSize(540, 960);
        Time::SetUtcClock([] { return 1'800'000'000LL; });
        PlayerPrefs::SetFloat("Wallet.money", 5000);
    }
    void TearDown() override {
        Time::ResetUtcClock();
        RaceData::Current() = RaceData{};
        WorkshopScene::TearDown();
    }
    int CoinsInFlight() {
        int n = 0;
        for (auto* img : world.FindObjectsOfType<UI::Image>(true))
            if (img->gameObject().name == "Flying Coin") ++n;
        return n;
    }
};

TEST_F(WorkshopRewardTest, AWonRaceRewardCountsUpWithItsCoinsBeforeTheRatingPrompt) {
    RaceData& data = RaceData::Current();
    data.status = RaceStatus::Win;
    data.level = 2;
    data.reward = 900;
    world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
    world.Step(1.0f / 30);
    Wallet& wallet = Wallet::Current();
    auto* label = world.FindObjectOfType<TextMoneyLabel>();
    auto* rate = world.FindObjectOfType<RateManager>();
    ASSERT_TRUE(label && rate);
    // The idle income is stopped, so every dollar on the counter is the saved ones or the reward.
    world.FindObjectOfType<Income>()->SetEnabled(false);
    UI::Text* text = label->GetComponent<UI::Text>();
    // Paid at once: the prices and the save have it before the counter does.
    EXPECT_EQ(Wallet::money(), 5900);

    int peakCoins = 0;
    bool heldAtOld = false, between = false;
    double last = 0;
    float t = 1.0f / 30, counted = -1;
    for (; t < 6; t += 1.0f / 30) {
        world.Step(1.0f / 30);
        const double shown = wallet.printAmt;
        EXPECT_GE(shown, last) << "the counter went back at " << t;
        EXPECT_LE(shown, 5900);
        last = shown;
        peakCoins = std::max(peakCoins, CoinsInFlight());
        if (text->text == Wallet::Format(5000, true) && t > 0.5f) heldAtOld = true;
        if (shown > 5000 && shown < 5900) between = true;
        if (counted < 0 && shown == 5900) counted = t;
        // The prompt never covers the counting.
        if (shown < 5900) EXPECT_FALSE(rate->showing()) << "the prompt opened during the count at " << t;
        EXPECT_EQ(Wallet::money(), 5900) << "money lost or doubled at " << t;
    }
    EXPECT_TRUE(heldAtOld) << "the reward was shown before its coins landed";
    EXPECT_TRUE(between) << "the counter jumped to the new balance";
    EXPECT_GT(peakCoins, 0);
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_GT(counted, 1.0f);
    EXPECT_EQ(text->text, Wallet::Format(5900, true));
    EXPECT_TRUE(rate->showing()) << "the prompt comes once the count is over";
}

TEST_F(WorkshopRewardTest, EachTimedPayoutFloatsItsAmountOverTheCar) {
    Open();
    std::vector<std::string> seen;
    float peakAlpha = 0;
    for (int i = 0; i < 90; ++i) {
        world.Step(1.0f / 30);
        for (auto* m : world.FindObjectsOfType<TextMesh>())
            if (m->gameObject().name == "Floating Amount" && m->text.rfind("+$", 0) == 0) {
                if (seen.empty() || seen.back() != m->text) seen.push_back(m->text);
                peakAlpha = std::max(peakAlpha, m->color.a);
            }
    }
    ASSERT_FALSE(seen.empty()) << "no payout floated";
    EXPECT_GT(peakAlpha, 0.9f) << "the floating amount was never seen";
}

}  // namespace
