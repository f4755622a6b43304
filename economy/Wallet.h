#pragma once
// The player's dollars. Every gain goes through Deposit and every payment through Withdraw;
// both end in Remove, which refuses an overdraft, announces the new balance and makes the
// money label react. The label counts towards the balance every frame.
#include <array>
#include <string>

#include "economy/MoneyLabel.h"
#include "economy/Value.h"
#include "platform/math/Types.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class Wallet : public Utility::Singleton<Wallet>, public IStorable<Value> {
public:
    // Index k stands for a factor of 1000^k.
    static const std::array<std::string, 20> units;

    // Raised with the new balance after every change.
    Platform::Event<float> OnChange;
    Platform::Color normal{1, 1, 1, 1};
    Platform::Color add{0.35f, 1, 0.35f, 1};
    Platform::Color subtract{1, 0.3f, 0.3f, 1};
    Platform::Ref<MoneyLabel> label;
    // Copied for each floating amount; its root carries a FloatingAmount.
    Platform::Template incomeFX;
    float printAmt = 0;
    Platform::Color printCol{1, 1, 1, 1};
    float lastChange = 0;

    static float money();
    static Platform::Event<float>& OnChangeEvent();
    // True when the money was taken; an overdraft is refused without any change.
    static bool Withdraw(float amount);
    static bool Deposit(float amount);
    // Shows "+$amount" floating up from the wallet; the balance is not touched.
    static void DisplayAmount(float amount);

    // A positive amount takes money, a negative one adds it. False when refused.
    bool Remove(float amount);

    Value Dump() override { return Value(_money); }
    // Applies a saved balance as it is (a NaN is refused with a log line, keeping the balance).
    void Store(Value t) override;

    // "$" and the amount with unit suffixes.
    static std::string Format(float amount, bool decimals);

    void Start() override;
    void Update() override;

private:
    float _money = 0;
};

}  // namespace Racer
