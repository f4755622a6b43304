#pragma once
// The player's dollars. Every gain goes through Deposit and every payment through Withdraw;
// both end in Remove, which refuses an overdraft, announces the new balance and makes the
// money label react. The label counts towards the balance every frame; a reward counts in
// over a second once its coins have reached the label.
#include <array>
#include <string>
#include <vector>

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

    // Raised with the new balance after every change, and when a saved balance is applied.
    Platform::Event<double> OnChange;
    // Raised after every deposit and withdrawal with the signed amount (a gain is positive) and
    // the new balance. The label's reaction below listens to it, as the save and the sound may.
    Platform::Event<double, double> OnAmount;
    // Raised by ShowReward with the amount, for the coins that fly to the label.
    Platform::Event<double> OnReward;
    Platform::Color normal{1, 1, 1, 1};
    Platform::Color add{0.35f, 1, 0.35f, 1};
    Platform::Color subtract{1, 0.3f, 0.3f, 1};
    Platform::Ref<MoneyLabel> label;
    // Copied for each floating amount; its root carries a FloatingAmount.
    Platform::Template incomeFX;
    double printAmt = 0;
    Platform::Color printCol{1, 1, 1, 1};
    float lastChange = 0;
    // A reward shown by ShowReward: held back from the label for `rewardDelay` seconds (the
    // coins' flight), then counted in over `rewardCount` seconds.
    float rewardDelay = 0.8f;
    float rewardCount = 1.0f;

    Wallet();

    // The wallet of the running scene. It is found, never made up: a scene that pays or charges
    // without one is wired wrongly, which is logged and thrown here (std::logic_error).
    static Wallet& Current();

    static double money();
    static Platform::Event<double>& OnChangeEvent();
    // True when the money was taken; an overdraft is refused without any change.
    static bool Withdraw(double amount);
    static bool Deposit(double amount);
    static bool CanAfford(double amount);
    // Shows "+$amount" floating up from the wallet; the balance is not touched.
    static void DisplayAmount(double amount);
    // Shows a reward already paid in arriving: the label holds it back from now, the coins are
    // sent (OnReward) after `after` seconds and the label counts it in as they land. The balance
    // is not touched. Returns the seconds from now until the label shows the whole balance.
    static float ShowReward(double amount, float after = 0);
    // The label leaves `amount` of the balance out for `delay` seconds, then counts it in over
    // `duration` seconds, ending on the balance exactly. Only the display waits: the balance,
    // the prices and the save have the money at once.
    void CountIn(double amount, float delay, float duration);
    // The part of the balance the label still leaves out.
    double Held() const;

    // The money rule on this wallet. An amount is a finite number of at least 0; anything else
    // is refused with a log line, as is a withdrawal beyond the balance or a deposit that would
    // leave the range of numbers. A refusal changes nothing and raises nothing.
    bool Give(double amount);
    bool Take(double amount);
    bool Affords(double amount) const { return amount >= 0 && _money >= amount; }
    // The signed form: a positive amount is taken, a negative one given. False when refused.
    bool Remove(double amount);

    Value Dump() override { return Value(_money); }
    // Applies a saved balance as it is (a NaN is refused with a log line, keeping the balance).
    // The save system checks a stored balance before it gets here.
    void Store(Value t) override;

    // "$" and the amount with unit suffixes.
    static std::string Format(double amount, bool decimals);

    void Start() override;
    void Update() override;

private:
    // Applies a change already found acceptable and announces it.
    void Apply(double delta);
    // The label's punch and tint for a change of `delta` to `balance`.
    void React(double delta, double balance);

    struct Arrival {
        double amount;
        float delay;
        float duration;
        float elapsed = 0;
    };
    // Moves the arrivals on by `dt` seconds and drops the finished ones.
    void Advance(float dt);

    double _money = 0;
    std::vector<Arrival> arrivals_;
};

}  // namespace Racer
