/*
 * Checks how purchases are priced, paid and refused: cost buttons that go up a level, the cap on
 * the income upgrade, and the locks on grid cells. A test sets a balance in `wallet` and tells
 * `ads` whether an advert is ready and succeeds, then presses, taps or steps, and reads back the
 * balance, the adverts shown and the button or lock. In the button tests levels and balances carry
 * over from block to block, so their order matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/Globals.h"
#include "economy/Pricing.h"
#include "merge/CostButton.h"
#include "platform/ui/Text.h"
#include "tests/merge/GridFixture.h"

using namespace Racer;

class ShopTest : public GridFixture {
protected:
    // Builds a button with its own price text, advert badge and price source. The object stays
    // inactive until its fields and price callback are set, so it is switched on with nothing left
    // to wire. The callback keeps a plain pointer to `pricing`, which sits on the same object as
    // the button.
    CostButton* Button(const char* name) {
        Platform::GameObject* go = world().CreateObject(name);
        go->SetActive(false);
        auto* b = go->AddComponent<CostButton>();
        b->costLabel = world().CreateObject("Price", &go->transform())->AddComponent<Platform::UI::Text>();
        b->adSticker = world().CreateObject("Ad", &go->transform())->AddComponent<Platform::UI::RectTransform>();
        auto* pricing = go->AddComponent<Pricing>();
        b->costs.Wire([pricing](int lvl, Price& p) { pricing->GetPartPrice(lvl, p); });
        go->SetActive(true);
        return b;
    }
};

TEST_F(ShopTest, PartPriceGrowsPerLevel) {
    CostButton* b = Button("BuyParts");
    wallet->Store(Value(1e6f));
    std::vector<std::string> labels;
    // The label is read before the press, so entry k is the price at level k + 1. Levels 1 to 3
    // cost nothing, then 50 + 100 + 110 = 260 is taken, and six purchases bring level 1 to 7.
    for (int k = 0; k < 6; ++k) {
        labels.push_back(b->costLabel->text);
        b->OnButtonPress.Invoke();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"FREE", "FREE", "FREE", "$50", "$100", "$110"}));
    EXPECT_EQ(b->level(), 7);
    EXPECT_FLOAT_EQ(Wallet::money(), 1e6f - 260);
}

TEST_F(ShopTest, AdvertPurchaseTakesNoMoneyAndIsNeverTwiceInARow) {
    CostButton* b = Button("BuyParts");
    b->Store(ButtonState{4, true});
    b->SetPrice();
    ASSERT_FLOAT_EQ(b->price(), 50);
    EXPECT_EQ(b->Placement(), "buyparts_unlock");
    // 40 does not cover the price of 50, so the button refuses money while its badge still offers
    // the advert.
    wallet->Store(Value(40.0f));
    Step(1);
    EXPECT_TRUE(b->isDisabled());
    EXPECT_TRUE(b->adSticker->gameObject().activeSelf());

    // The purchase is complete when the call returns: level 4 becomes 5, the 40 stays untouched
    // and the advert offer is switched off.
    b->BuyWithAds();
    EXPECT_EQ(ads->shown, std::vector<std::string>{"buyparts_unlock"});
    EXPECT_EQ(b->level(), 5);
    EXPECT_FLOAT_EQ(Wallet::money(), 40);
    EXPECT_FALSE(b->adsActive);
    EXPECT_TRUE(b->enabled());
    Step(1);
    EXPECT_FALSE(b->adSticker->gameObject().activeSelf());  // disarmed until a paid purchase

    wallet->Store(Value(1000.0f));
    b->OnButtonPress.Invoke();
    EXPECT_TRUE(b->adsActive);
    EXPECT_FLOAT_EQ(Wallet::money(), 1000 - 100);

    // Money that arrives while the advert plays is not taken for the purchase the advert paid.
    wallet->Store(Value(0.0f));
    b->adsActive = true;
    // The hook runs while the advert plays. 5000 would cover the level 6 price of 110, so a
    // balance of 4890 would mean the purchase was charged as well as watched.
    ads->during = [] { Wallet::Deposit(5000); };
    b->BuyWithAds();
    EXPECT_FLOAT_EQ(Wallet::money(), 5000);
    ads->during = nullptr;
    // The last advert used up the offer, so a paid purchase has to come before the next one can be
    // tried.
    wallet->Store(Value(1000.0f));
    b->OnButtonPress.Invoke();

    // A failed advert changes nothing but gives the button back.
    ads->succeed = false;
    b->BuyWithAds();
    // The level went to 5 by advert, 6 by money, 7 by advert and 8 by money; the failed advert
    // adds nothing.
    EXPECT_EQ(b->level(), 8);
    EXPECT_TRUE(b->enabled());
    // No advert ready: the badge stays hidden.
    ads->ready = false;
    wallet->Store(Value(0.0f));
    Step(1);
    EXPECT_FALSE(b->adSticker->gameObject().activeSelf());
}

TEST_F(ShopTest, IncomeUpgradeIsCappedByThePartLevel) {
    CostButton* parts = Button("BuyParts");
    CostButton* income = Button("IncomeUpgrade");
    upgrades->buyParts = parts;
    upgrades->incomeUpgrade = income;
    struct Case {
        int parts, income;
        bool allowed;
    };
    // The cap moves with the part level: income level 3 is refused at part level 7 and allowed at
    // 8, while part level 12 allows 4 but not 5.
    for (const Case& c : std::vector<Case>{{7, 2, true}, {7, 3, false}, {8, 3, true}, {12, 4, true}, {12, 5, false}}) {
        parts->Store(ButtonState{c.parts, true});
        income->Store(ButtonState{c.income, true});
        Condition cond(true);
        upgrades->PerformChecks(cond);
        EXPECT_EQ(cond.value, c.allowed) << c.parts << "/" << c.income;
    }
}

TEST_F(ShopTest, LocksOpenInOrderForMoneyOrAnAdvert) {
    struct Case {
        const char* what;
        Cost front;
        float balance;
        bool adReady, adSucceeds;
        bool opened;
        float balanceAfter;
        std::vector<std::string> adverts;
        bool refused;  // the front lock's tap is announced as refused
    };
    // Money comes before adverts: 800 pays the 500 and leaves 300 although an advert is ready. A
    // shortfall turns to the advert, and only the lack of a ready one counts as a refusal; an
    // advert that was shown but failed does not.
    for (const Case& c : std::vector<Case>{
             {"money reaches", Dollars(500.0f), 800, true, true, true, 300, {}, false},
             {"short of money, advert watched", Dollars(500.0f), 100, true, true, true, 100, {"cell_unlock"}, false},
             {"short of money, advert failed", Dollars(500.0f), 100, true, false, false, 100, {"cell_unlock"}, false},
             {"short of money, no advert", Dollars(500.0f), 100, false, true, false, 100, {}, true},
             {"an advert-priced cell ignores money", Ads(1.0f), 1e6f, true, true, true, 1e6f, {"cell_unlock"}, false},
             {"an advert-priced cell with no advert", Ads(1.0f), 1e6f, false, true, false, 1e6f, {}, true},
             {"a zero price opens for nothing", Dollars(0.0f), 0, false, true, true, 0, {}, false},
         }) {
        SCOPED_TRACE(c.what);
        Fresh();
        ads->ready = c.adReady;
        ads->succeed = c.adSucceeds;
        wallet->Store(Value(c.balance));
        MergeData d;
        // Every cell is free but 4 and 5, which gives two locks in cell order: locks[0] on cell 4
        // and locks[1] on cell 5.
        d.costs.assign(kCells, Cost::Gratis());
        d.costs[4] = c.front;
        d.costs[5] = Dollars(900.0f);
        d.items.resize(kCells);
        grid->Store(d);
        Step(2);
        ASSERT_EQ(grid->locks.size(), 2u);
        // Held by pointer, since opening the front lock takes it out of the list and moves this
        // one from index 1 to 0.
        CellLock* second = grid->locks[1].get();
        EXPECT_TRUE(grid->locks[0]->active);
        EXPECT_FALSE(second->active);
        int frontRefused = 0, secondRefused = 0;
        grid->locks[0]->OnRefused.AddListener([&frontRefused] { ++frontRefused; });
        second->OnRefused.AddListener([&secondRefused] { ++secondRefused; });

        // The lock behind the front one only wiggles.
        Tap(CellPosition(5));
        EXPECT_EQ(grid->locks.size(), 2u);
        EXPECT_FALSE(grid->Cells()[5]->enabled());
        EXPECT_EQ(secondRefused, 1);
        EXPECT_EQ(frontRefused, 0);

        // What a save writes while the cell opens: the cell already free.
        bool savedOpen = false;
        // Looks at the grid from inside the save: a cell still marked as locked at that moment
        // would be written out as locked after it had been paid for.
        saver->onSave = [&] { savedOpen = grid->Dump().costs[4].isFree(); };
        Tap(CellPosition(4));
        saver->onSave = nullptr;
        EXPECT_EQ(savedOpen, c.opened);
        EXPECT_EQ(grid->Cells()[4]->cost.isFree(), c.opened);
        EXPECT_EQ(grid->Cells()[4]->enabled(), c.opened);
        EXPECT_FLOAT_EQ(Wallet::money(), c.balanceAfter);
        EXPECT_EQ(ads->shown, c.adverts);
        EXPECT_EQ(second->active, c.opened);
        EXPECT_EQ(grid->locks.size(), c.opened ? 1u : 2u);
        EXPECT_EQ(frontRefused, c.refused ? 1 : 0);
        EXPECT_EQ(secondRefused, 1) << "only the lock that was tapped";
        if (c.opened) {
            EXPECT_TRUE(grid->Cells()[4]->isEmpty());
        }
        Step(10);
        // An opened cell is saved as free, so it stays open.
        EXPECT_EQ(grid->Dump().costs[4].isFree(), c.opened);
    }
}

// Once the game is introduced every lock shows its price: the front one green or red by the
// balance, the ones behind it in the muted colour. The badge's "AD" comes and goes with it.
TEST_F(ShopTest, LockLabelsShowEveryPriceAndColourTheFrontOne) {
    struct Case {
        const char* what;
        int step;
        float balance;
        bool adReady;
        bool shown;
        bool green;
        bool badge;
    };
    for (const Case& c : std::vector<Case>{
             {"affordable", 13, 800, true, true, true, false},
             {"short, advert ready", 13, 100, true, true, false, true},
             {"short, no advert", 13, 100, false, true, false, false},
             {"during the first chapter", 3, 800, true, false, false, false},
         }) {
        SCOPED_TRACE(c.what);
        Fresh();
        tutorial->SetStep(c.step);
        ads->ready = c.adReady;
        wallet->Store(Value(c.balance));
        MergeData d;
        d.costs.assign(kCells, Cost::Gratis());
        d.costs[4] = Dollars(500.0f);
        d.costs[5] = Ads(1);
        d.items.resize(kCells);
        grid->Store(d);
        Step(1);
        CellLock* front = grid->locks[0].get();
        CellLock* back = grid->locks[1].get();
        auto* badge = world().CreateObject("Badge", &front->transform())->AddComponent<Platform::MeshRenderer>();
        auto* mark = world().CreateObject("Mark", &badge->transform())->AddComponent<Platform::TextMesh>();
        front->watchAds = badge;
        front->adsMark = mark;
        const Platform::Vector3 home = front->costLabel->transform().localPosition;
        front->UpdateLabel(Wallet::money());
        // The price keeps its place beside the badge: moved down it would sink under the padlock.
        EXPECT_EQ(front->costLabel->transform().localPosition, home);
        EXPECT_EQ(front->costLabel->enabled(), c.shown);
        // The badge needs both a shortfall and a ready advert: of the four cases only 100 against
        // a price of 500 with an advert ready shows it.
        EXPECT_EQ(badge->enabled(), c.badge);
        EXPECT_EQ(mark->enabled(), c.badge);
        EXPECT_EQ(back->costLabel->enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(front->costLabel->text, "$500");
            EXPECT_EQ(front->costLabel->color == front->green, c.green);
            EXPECT_EQ(back->costLabel->text, "AD");
            EXPECT_EQ(back->costLabel->color, back->waiting);
        }
        // The balance changing reaches the front lock; the one behind it stays muted.
        Wallet::Deposit(1000);
        // With the extra 1000 even the smallest balance is 1100, above the 500, so the front price
        // has to turn green without another call to UpdateLabel() from here.
        if (c.shown) {
            EXPECT_EQ(front->costLabel->color == front->green, true);
            EXPECT_EQ(back->costLabel->color, back->waiting);
        }
    }
}

TEST(CellLockTest, PriceTextByMeansOfPayment) {
    struct Case {
        Cost cost;
        const char* text;
    };
    // A dollar price of zero and a free cell give the same text, and thousands are shortened to K.
    for (const Case& c : std::vector<Case>{{Dollars(250), "$250"},
                                           {Dollars(25000), "$25K"},
                                           {Ads(1), "AD"},
                                           {Dollars(0), "Free"},
                                           {Cost::Gratis(), "Free"}})
        EXPECT_EQ(CellLock::PriceText(c.cost), c.text) << c.text;
}
