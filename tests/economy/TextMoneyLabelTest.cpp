/*
 * Joins the real wallet to the real money label and checks the text, the tint and the scale punch
 * between them. Tweens are attached to the test world, so world.Step moves both the wallet and the
 * running punch. The wallet's lastChange shows the state of the animation: it is above zero during
 * a punch and returns to zero through the punch's completion callback.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/TextMoneyLabel.h"
#include "economy/Wallet.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using namespace Racer;

using namespace Platform;

namespace {

class TextMoneyLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(3);
        Tweens::Attach(world);
        auto* go = GameObject::Create("money");
        text = go->AddComponent<UI::Text>();
        label = go->AddComponent<TextMoneyLabel>();
        wallet = Wallet::instance();
        wallet->label = label;
        // One step lets the wallet go through its first active frame, which resets lastChange,
        // before a test begins.
        world.Step(0.02f);
    }
    World world;
    UI::Text* text = nullptr;
    TextMoneyLabel* label = nullptr;
    Wallet* wallet = nullptr;
};

TEST_F(TextMoneyLabelTest, TheWalletDrivesTheTextAndItsPunch) {
    wallet->Store(Value(100));
    ASSERT_TRUE(Wallet::Withdraw(100));
    EXPECT_TRUE(Tweens::IsTweening(&label->transform()));
    EXPECT_GT(wallet->lastChange, 0);
    // The punch ends within its quarter second and hands the wallet back its calm state.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_EQ(wallet->lastChange, 0);
    EXPECT_EQ(label->transform().localScale, Vector3(1, 1, 1));
    EXPECT_EQ(text->text, "$0.00");
    EXPECT_EQ(text->GetColor().a, wallet->printCol.a);
}

TEST_F(TextMoneyLabelTest, ALargerChangeCompletesTheRunningPunch) {
    wallet->Store(Value(1000));
    Wallet::Deposit(5);
    world.Step(0.02f);
    // The balance becomes 1505, so the change is 1000 / 1506, about 0.66, which is limited to
    // 0.25. That exceeds the running 10 / 1006 and starts a new punch.
    Wallet::Deposit(500);
    // The first punch was completed (its callback ran) before the second started.
    EXPECT_FLOAT_EQ(wallet->lastChange, std::min(1000.0f / 1506.0f, 0.25f));
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_EQ(wallet->lastChange, 0);
    EXPECT_EQ(label->transform().localScale, Vector3(1, 1, 1));
}

}  // namespace
