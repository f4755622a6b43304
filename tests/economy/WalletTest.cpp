/*
 * Checks that the wallet's balance changes at once while its label catches up later. Deposits and
 * withdrawals update the money, tell the listeners and may punch and tint the label; the number
 * shown moves towards the balance as the world is stepped. CountIn and ShowReward hold part of the
 * balance back from the label only, never from the money. The fakes record what the wallet asks
 * for and keep its completion callbacks, so a test decides when an animation ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/Wallet.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

using namespace Racer;

using namespace Platform;

namespace {

// The arguments of one PunchScale call, kept so that a test can compare them later.
struct Punch {
    Vector3 by;
    float duration;
    int vibrato;
    float elasticity;
};

// A label that never animates on its own: a punch counts as running until FinishAll, called by a
// test or through CompleteAnimations, runs its callback.
struct FakeLabel : MoneyLabel {
    std::string text;
    Color color;
    std::vector<Punch> punches;
    std::vector<std::function<void()>> running;
    int completes = 0;

    void SetText(const std::string& t) override { text = t; }
    void SetColor(const Color& c) override { color = c; }
    // Runs the callbacks before it returns, so whatever they reset is already reset when the
    // wallet goes on to start the next punch.
    void CompleteAnimations() override {
        ++completes;
        FinishAll();
    }
    void PunchScale(const Vector3& p, float d, int v, float e, std::function<void()> done) override {
        punches.push_back({p, d, v, e});
        running.push_back(std::move(done));
    }
    void FinishAll() {
        // The list is moved out first, because a callback may start a new punch, and adding to the
        // vector during the loop would invalidate its iterators.
        auto r = std::move(running);
        running.clear();
        for (auto& f : r) f();
    }
};

// Stands for the amount that floats up. It keeps the completion callback for the test to call, and
// a height of -1 means that Rise has not been called.
struct FakeFloating : FloatingAmount {
    std::string text;
    std::vector<float> alphas;
    float height = -1;
    std::function<void()> done;
    void SetText(const std::string& t) override { text = t; }
    void SetAlpha(float a) override { alphas.push_back(a); }
    void Rise(float h, std::function<void()> d) override {
        height = h;
        done = std::move(d);
    }
};

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(7);
        wallet = Wallet::instance();
        label = GameObject::Create("label")->AddComponent<FakeLabel>();
        wallet->label = label;
        changes = &events;
        wallet->OnChange.AddListener([this](float m) { changes->push_back(m); });
        // The step uses up the first announcement, and the clear drops it, so the tests see only
        // the events they cause themselves.
        world.Step(0.02f);  // first active: announces the balance
        events.clear();
    }
    // Sets the balance through Store, which changes it without a punch, and drops the event that
    // Store raises. A test then starts from a known balance with no trace of how it got there.
    void Fund(float amount) {
        wallet->Store(Value(amount));
        events.clear();
    }

    World world;
    Wallet* wallet = nullptr;
    FakeLabel* label = nullptr;
    std::vector<float> events;
    std::vector<float>* changes = nullptr;
};

TEST_F(WalletTest, AnOverdraftIsRefusedWithoutAnyTrace) {
    Fund(100);
    EXPECT_FALSE(Wallet::Withdraw(150));
    EXPECT_EQ(Wallet::money(), 100);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(label->punches.empty());
    EXPECT_EQ(wallet->printCol, wallet->normal);
}

TEST_F(WalletTest, WithdrawingEverythingPunchesWithoutVisibleTint) {
    Fund(100);
    // Draws the number the wallet is about to draw, then seeds again so that the wallet gets the
    // same one. Another draw inside Withdraw ahead of this one would break the comparison.
    Random::InitState(11);
    const float r = Random::value();
    Random::InitState(11);
    EXPECT_TRUE(Wallet::Withdraw(100));
    EXPECT_EQ(Wallet::money(), 0);
    EXPECT_EQ(events, std::vector<float>{0});
    ASSERT_EQ(label->punches.size(), 1u);
    // The change is at its limit of -0.25 and the random number scales it between half and full
    // size, so the punch lies between -0.075 and -0.2.
    const float s = -0.25f * (0.5f + 0.5f * r) + 0.05f;
    EXPECT_FLOAT_EQ(label->punches[0].by.x, s);
    EXPECT_FLOAT_EQ(label->punches[0].by.y, s);
    EXPECT_EQ(label->punches[0].by.z, 0);
    EXPECT_EQ(label->punches[0].duration, 0.25f);
    EXPECT_EQ(label->punches[0].vibrato, 2);
    EXPECT_EQ(label->punches[0].elasticity, 0.5f);
    EXPECT_FLOAT_EQ(wallet->lastChange, 0.25f);
    EXPECT_EQ(wallet->printCol, wallet->normal);  // tint factor -0.25 + 0.25 = 0
}

TEST_F(WalletTest, ASmallerDepositDoesNotAnimateWhileALargerOneRuns) {
    Fund(1000);
    EXPECT_TRUE(Wallet::Deposit(5));
    EXPECT_EQ(Wallet::money(), 1005);
    ASSERT_EQ(label->punches.size(), 1u);
    // The size of a change is twice the amount over the new balance plus one: 2 x 5 / (1005 + 1).
    EXPECT_FLOAT_EQ(wallet->lastChange, 10.0f / 1006.0f);
    EXPECT_TRUE(Wallet::Deposit(5));
    EXPECT_EQ(Wallet::money(), 1010);
    // The second deposit comes to 10 / 1011, just below the 10 / 1006 still running, so the equal
    // amount counts as smaller.
    EXPECT_EQ(label->punches.size(), 1u);
    EXPECT_EQ(events, (std::vector<float>{1005, 1010}));
    // When the punch ends, the next deposit animates again.
    label->FinishAll();
    EXPECT_EQ(wallet->lastChange, 0);
    EXPECT_TRUE(Wallet::Deposit(5));
    EXPECT_EQ(label->punches.size(), 2u);
}

TEST_F(WalletTest, ALargerDepositFinishesTheRunningPunchFirst) {
    Fund(1000);
    Wallet::Deposit(5);
    const int before = label->completes;
    Wallet::Deposit(50);
    EXPECT_EQ(label->completes, before + 1);
    // 2 x 50 / (1055 + 1) is about 0.095, well above the 0.0099 of the running punch, so this one
    // takes over. If the old completion ran after the new size was set, it would put the size back
    // to 0.
    ASSERT_EQ(label->punches.size(), 2u);
    // The first punch's completion ran before the new size was set.
    EXPECT_FLOAT_EQ(wallet->lastChange, 100.0f / 1056.0f);
}

TEST_F(WalletTest, ChangeSizeAndTintByBalance) {
    struct Case {
        float balance, amount;  // amount > 0 withdraws
        float change;
        bool punches;
    };
    // Remove takes a negative amount as a deposit. In the first case the new balance of 20100 is
    // cut to 10000 before the one is added; in the second, -80000 / 10001 is about -8 and is cut
    // to -0.25.
    const Case cases[] = {
        {20000, -100, 200.0f / 10001.0f, true},  // the denominator stops at 10000
        {50000, 40000, -0.25f, true},            // limited to -0.25
        {0, -1000, 0.25f, true},                 // limited to +0.25
        {100, 1, -2.0f / 100.0f, true},          // every withdrawal animates
        {100, 0, 0, false},                      // nothing changed: no larger than the running one
    };
    for (const Case& c : cases) {
        Fund(c.balance);
        // A size left from the case before would count as a running punch and could keep this one
        // from animating.
        wallet->lastChange = 0;
        label->punches.clear();
        wallet->printCol = wallet->normal;
        ASSERT_TRUE(wallet->Remove(c.amount));
        EXPECT_EQ(!label->punches.empty(), c.punches) << c.balance << " " << c.amount;
        if (!c.punches) continue;
        EXPECT_FLOAT_EQ(wallet->lastChange, std::fabs(c.change)) << c.balance << " " << c.amount;
        const Color target = c.change < 0 ? wallet->subtract : wallet->add;
        // The signed change sets the strength of the tint: a deposit at the limit goes half of the
        // way to its colour, withdrawing 1 from 100 goes 0.23 of the way, and a withdrawal at the
        // limit gets no tint.
        const float f = std::clamp(c.change + 0.25f, 0.0f, 1.0f);
        const Color want = wallet->normal + (target - wallet->normal) * f;
        EXPECT_FLOAT_EQ(wallet->printCol.r, want.r) << c.balance << " " << c.amount;
        EXPECT_FLOAT_EQ(wallet->printCol.g, want.g) << c.balance << " " << c.amount;
        EXPECT_FLOAT_EQ(wallet->printCol.b, want.b) << c.balance << " " << c.amount;
    }
}

TEST_F(WalletTest, NonNumbersAreRefused) {
    Fund(100);
    LogCapture log;
    // NaN compares false with everything, so comparing the amount with the balance is not enough
    // to catch it. Withdrawing minus infinity would amount to an endless deposit.
    EXPECT_FALSE(Wallet::Deposit(std::nanf("")));
    EXPECT_FALSE(Wallet::Withdraw(-INFINITY));
    EXPECT_EQ(Wallet::money(), 100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count("Wallet: refused"), 2);
}

TEST_F(WalletTest, StoreAppliesASavedBalanceAsItIs) {
    // A saved balance may be negative, although a withdrawal cannot make it so. It is announced to
    // the listeners but not animated.
    wallet->Store(Value(-3.5f));
    EXPECT_EQ(Wallet::money(), -3.5f);
    EXPECT_EQ(events, std::vector<float>{-3.5f});
    EXPECT_TRUE(label->punches.empty());
    EXPECT_EQ(wallet->Dump().value, -3.5f);
}

TEST_F(WalletTest, ASavedNonNumberKeepsTheBalance) {
    Fund(100);
    events.clear();
    LogCapture log;
    wallet->Store(Value(std::nanf("")));
    EXPECT_EQ(Wallet::money(), 100);
    EXPECT_EQ(events, std::vector<float>{100});  // listeners still hear the balance in force
    EXPECT_EQ(log.Count("Wallet: refused the saved balance"), 1);
    // An overdraft is still refused afterwards.
    EXPECT_FALSE(Wallet::Withdraw(150));
    // An infinite balance is a number the wallet can reach, so it is applied as saved.
    wallet->Store(Value(INFINITY));
    EXPECT_EQ(Wallet::money(), INFINITY);
}

TEST_F(WalletTest, TheLabelCountsUpToTheBalanceAndTheTintFades) {
    Fund(1234.5f);
    wallet->printCol = wallet->add;
    world.Step(0.02f);
    // 1234.5 x 0.25 = 308.6, shown rounded.
    EXPECT_EQ(label->text, "$309");  // a quarter of the way
    // The label still has the full tint after the first step, so the colour is written before it
    // fades.
    EXPECT_EQ(label->color, wallet->add);
    for (int i = 0; i < 80; ++i) world.Step(0.02f);
    EXPECT_EQ(label->text, "$1.23K");
    EXPECT_NEAR(label->color.r, wallet->normal.r, 1e-3f);
    EXPECT_NEAR(label->color.b, wallet->normal.b, 1e-3f);
}

// Works without the fixture, whose set-up already uses up the wallet's first step.
TEST(WalletStartTest, FirstActiveAnnouncesTheLoadedBalance) {
    Log::SetConsole(false);
    World w;
    Wallet* fresh = Wallet::instance();
    // Stored before the listener is added, so the one event seen below can only come from the
    // first step.
    fresh->Store(Value(42));
    std::vector<float> seen;
    fresh->OnChange.AddListener([&](float m) { seen.push_back(m); });
    fresh->printCol = fresh->add;
    fresh->lastChange = 0.2f;
    w.Step(0.02f);
    EXPECT_EQ(seen, std::vector<float>{42});
    EXPECT_EQ(fresh->lastChange, 0);
    EXPECT_EQ(fresh->printAmt, 42 * 0.25f);  // counts up from 0
}

TEST_F(WalletTest, DisplayAmountFloatsACopyThatGoesAwayWhenDone) {
    wallet->transform().SetPosition({1, 2, 3});
    FakeFloating* fx = nullptr;
    // The wallet calls this to make the floating copy; the test keeps a pointer to the component
    // in order to look at what was set on it.
    wallet->incomeFX = [&fx] {
        auto* go = GameObject::Create("incomeFX");
        fx = go->AddComponent<FakeFloating>();
        return go;
    };
    const float before = Wallet::money();
    Wallet::DisplayAmount(1500);
    ASSERT_NE(fx, nullptr);
    // The reference turns false once the object is destroyed, so it can be tested after the copy
    // is gone, when fx must no longer be used.
    Ref<GameObject> copy(&fx->gameObject());
    EXPECT_EQ(copy->transform().parent(), &wallet->transform());
    const Vector3 p = copy->transform().position();
    // A quarter below the wallet's own height of 2.
    EXPECT_FLOAT_EQ(p.y, 1.75f);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_EQ(copy->transform().localScale, Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(fx->alphas, std::vector<float>{0});
    EXPECT_EQ(fx->text, "+$1.50K");
    // The rise varies between 0.5 and 0.625, so only its range is checked.
    EXPECT_GE(fx->height, 0.5f);
    EXPECT_LE(fx->height, 0.625f);
    EXPECT_EQ(Wallet::money(), before);
    world.Step(0.02f);
    EXPECT_TRUE(copy);
    // Ends the rise by hand. The copy goes away with the step that follows, while the step before
    // this showed that time alone does not remove it.
    fx->done();
    world.Step(0.02f);
    EXPECT_FALSE(copy);
}

TEST_F(WalletTest, DisplayAmountWithoutATemplateLogs) {
    LogCapture log;
    Wallet::DisplayAmount(5);
    EXPECT_TRUE(log.Contains("no floating amount template"));
}

}  // namespace

namespace {

// A reward counted in: the label holds at the old balance through the coins' flight, rises
// without a step back, and lands on the balance exactly; the wallet had the money all along.
TEST_F(WalletTest, ARewardCountsInAfterItsCoinsAndEndsOnTheBalance) {
    struct Case {
        const char* what;
        std::vector<double> rewards;  // each paid and counted in at once, one after the other
        float delay;
        float duration;
    };
    // 3.5e9 + 1000 needs a double: floats near that size are 256 apart, so the exact checks on the
    // balance below would fail in single precision.
    for (const Case& c : std::vector<Case>{
             {"one reward", {500}, 0.5f, 1.0f},
             {"two overlapping", {500, 2000}, 0.5f, 1.0f},
             {"no flight, no count", {750}, 0, 0},
             {"a large one", {3.5e9}, 0.8f, 1.0f},
         }) {
        SCOPED_TRACE(c.what);
        Fund(1000);
        // Two seconds for the label to settle. It must show exactly 1000, because the checks below
        // take that as the level it is held at.
        for (int i = 0; i < 100; ++i) world.Step(0.02f);
        ASSERT_EQ(wallet->printAmt, 1000);
        double total = 1000;
        for (double r : c.rewards) {
            ASSERT_TRUE(Wallet::Deposit(r));
            // The money is deposited first, since what is held back can never exceed the balance.
            wallet->CountIn(r, c.delay, c.duration);
            total += r;
        }
        EXPECT_EQ(Wallet::money(), total);
        double last = wallet->printAmt;
        float t = 0;
        bool rose = false;
        for (; t < c.delay + c.duration + 1; t += 0.02f) {
            world.Step(0.02f);
            EXPECT_EQ(Wallet::money(), total);
            // The number shown may pause but never drops, even when a second reward is added while
            // the first is held back.
            EXPECT_GE(wallet->printAmt, last);
            EXPECT_LE(wallet->printAmt, total);
            // Held during the flight (one frame of slack for where the step falls).
            if (t + 0.02f < c.delay) EXPECT_EQ(wallet->printAmt, 1000) << t;
            if (wallet->printAmt > 1000 && wallet->printAmt < total) rose = true;
            last = wallet->printAmt;
        }
        // With no duration the label may jump straight to the total, so a value in between is
        // asked for only when there is a count.
        if (c.duration > 0) EXPECT_TRUE(rose) << "never shown between the old and the new balance";
        EXPECT_EQ(wallet->printAmt, total);
        EXPECT_EQ(wallet->Held(), 0);
    }
}

// A balance set as a whole (a load, a new game) drops what was still counting in; a spend
// while a reward counts in is shown at once.
TEST_F(WalletTest, CountingInFollowsTheBalanceNotTheOtherWayRound) {
    Fund(1000);
    ASSERT_TRUE(Wallet::Deposit(500));
    wallet->CountIn(500, 0.5f, 1);
    EXPECT_EQ(wallet->Held(), 500);
    ASSERT_TRUE(Wallet::Withdraw(1200));
    EXPECT_EQ(Wallet::money(), 300);
    // Never more held back than there is.
    EXPECT_EQ(wallet->Held(), 300);
    for (int i = 0; i < 120; ++i) world.Step(0.02f);
    EXPECT_EQ(wallet->printAmt, 300);

    ASSERT_TRUE(Wallet::Deposit(700));
    wallet->CountIn(700, 0.5f, 1);
    // Without dropping the 700 here, the label would go on counting in a reward that belongs to
    // the old balance.
    wallet->Store(Value(0));
    EXPECT_EQ(wallet->Held(), 0);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_EQ(wallet->printAmt, 0);
    // Nothing to count: a non-number or nothing at all holds nothing back.
    wallet->CountIn(NAN, 0.5f, 1);
    wallet->CountIn(-5, 0.5f, 1);
    EXPECT_EQ(wallet->Held(), 0);
}

// ShowReward holds the reward back at once, sends the coins after the given wait, and says
// when the label will show the whole balance.
TEST_F(WalletTest, ShowRewardSendsTheCoinsAfterTheWaitAndTellsWhenTheCountEnds) {
    Fund(100);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    std::vector<double> coins;
    wallet->OnReward.AddListener([&](double a) { coins.push_back(a); });
    wallet->rewardDelay = 0.5f;
    wallet->rewardCount = 1;
    ASSERT_TRUE(Wallet::Deposit(900));
    const float done = Wallet::ShowReward(900, 0.4f);
    // The three times add up: 0.4 s of waiting, 0.5 s for the coins' flight and 1 s for the count.
    EXPECT_FLOAT_EQ(done, 1.9f);
    EXPECT_TRUE(coins.empty());
    float t = 0;
    // Stops two frames short of the 0.4 s wait, and the next loop runs well past it, so the check
    // does not depend on the exact frame in which the coins are sent.
    for (; t < 0.36f; t += 0.02f) world.Step(0.02f);
    EXPECT_TRUE(coins.empty());
    // The label already holds at the old balance although no coins are under way, so the reward is
    // held back from the call on.
    EXPECT_EQ(wallet->printAmt, 100);
    for (; t < 0.5f; t += 0.02f) world.Step(0.02f);
    EXPECT_EQ(coins, std::vector<double>{900});
    for (; t < done + 0.3f; t += 0.02f) world.Step(0.02f);
    EXPECT_EQ(wallet->printAmt, 1000);
    EXPECT_EQ(label->text, Wallet::Format(1000, true));
    EXPECT_EQ(Wallet::money(), 1000);
}

}  // namespace
