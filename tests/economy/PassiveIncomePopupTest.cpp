/*
 * Opens the offline income popup with a given amount and checks what collecting it pays, with and
 * without an advert. Hide pays the amount once; HideWithAds goes through the advert service, whose
 * success callback leads to double pay and whose failure callback to single pay. The popup also
 * polls that service once a second to enable its double button.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/PassiveIncomePopup.h"
#include "services/WorkshopServices.h"
#include "tests/economy/IdleFixture.h"
#include "ui/TapButton.h"
#include "ui/TouchSink.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

class Ads : public Behaviour, public IRewardedAds {
public:
    bool ready = true;
    bool succeed = true;
    std::string shown;
    bool IsRewardedAdReady() const override { return ready; }
    // One of the callbacks runs before this returns, so a test can read the balance on the line
    // after HideWithAds.
    void ShowRewardedAd(const std::string& placement, std::function<void()> ok, std::function<void()> fail) override {
        shown = placement;
        (succeed ? ok : fail)();
    }
};

class PassiveIncomePopupTest : public IdleFixture {
protected:
    void Make(bool ready) {
        Build(7);
        // Ordinary income would otherwise blur the differences in the balance.
        income->shouldGetIncome = Utility::Scheduling::TimedBool(false);  // only the popup pays
        ads = world.CreateObject("Ads")->AddComponent<Ads>();
        ads->ready = ready;
        WorkshopServices::Current().ads = ads;
        GameObject* go = world.CreateObject("Popup");
        popup = go->AddComponent<PassiveIncomePopup>();
        popup->income = income;
        popup->sink = world.CreateObject("Sink", &go->transform())->AddComponent<TouchSink>();
        popup->collect2x = world.CreateObject("Twice", &go->transform())->AddComponent<TapButton>();
        go->SetActive(false);
    }
    Ads* ads = nullptr;
    PassiveIncomePopup* popup = nullptr;
};

TEST_F(PassiveIncomePopupTest, CollectingPaysOnceOrTwiceWithAnAdvert) {
    struct Case {
        bool advert, succeed;
        float paid;
    };
    // A failed advert still pays the plain 420, so the player does not lose the money by trying.
    for (const Case c : {Case{false, true, 420}, Case{true, true, 840}, Case{true, false, 420}}) {
        Make(true);
        ads->succeed = c.succeed;
        popup->Show(420);
        Frames(2);
        const float before = Wallet::money();
        if (c.advert)
            popup->HideWithAds();
        else
            popup->Hide();
        EXPECT_FLOAT_EQ(Wallet::money() - before, c.paid) << c.advert << c.succeed;
        // Paid at once, but counted in on the label as a reward.
        EXPECT_FLOAT_EQ(Wallet::Current().Held(), c.paid) << c.advert << c.succeed;
        if (c.advert) {
            EXPECT_EQ(ads->shown, "passive_income");
        }
        Frames(30);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        // Make builds a new set-up each round. Removing the old one keeps its wallet, with the
        // reward still being counted in, out of the next round.
        for (auto* o : world.FindObjectsOfType<Behaviour>(true)) world.Destroy(&o->gameObject());
        Frames(1);
    }
}

TEST_F(PassiveIncomePopupTest, TheTwiceButtonWaitsForAnAdvertOnceASecond) {
    Make(false);
    LogCapture log;
    popup->Show(420);
    Frames(95);  // a little over three seconds
    EXPECT_TRUE(popup->collect2x->isDisabled());
    int notReady = 0;
    for (const auto& l : log.lines()) notReady += l.text == "Ad not ready!";
    // The first check comes at once, then one each second: 0, 1, 2 and 3 s fall within the 95
    // frames.
    EXPECT_EQ(notReady, 4);
    ads->ready = true;
    // Just over a second, so one more check is bound to fall within these frames.
    Frames(31);
    EXPECT_TRUE(log.ContainsExactly("Ad ready!"));
    EXPECT_FALSE(popup->collect2x->isDisabled());
}

}  // namespace
