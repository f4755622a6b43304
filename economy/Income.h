#pragma once
// Pays the idle income: Factor, the money per payout of the income level, once a second
// without boost and up to twice a second at the full tap boost. Shows the rate above the car,
// raises its level on an income upgrade and offers the money earned while the game was closed.
#include "economy/Value.h"
#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "services/IncomeMultiplier.h"
#include "utility/scheduling/TimedBool.h"

namespace Platform {
class TextMesh;
class ParticleSystem;
}  // namespace Platform

namespace Racer {

class Driver;
class PassiveIncomePopup;

class Income : public Platform::Behaviour, public IStorable<Value>, public IncomeMultiplier {
public:
    static constexpr const char* closeTimeKey = "CloseTime";
    // Absences up to this many seconds pay nothing; longer ones count up to maxAway.
    static constexpr int minAway = 300;
    static constexpr int maxAway = 14400;
    static constexpr float awayShare = 0.03f;
    static constexpr double awayShareExact = 0.03;  // awayShare, in the precision of money

    // Copied for each floating award (RaceAward); world-space text at its root.
    Platform::Template incomeFX;
    // Raised with the amount of each timed payout once it is paid (not for taps or the money
    // of an absence), so the scene can show it.
    Platform::Event<double> OnPayout;
    Platform::Ref<Platform::TextMesh> unitLabel;
    Platform::Ref<PassiveIncomePopup> passiveIncome;
    Platform::Ref<Driver> driver;
    Platform::Ref<Platform::ParticleSystem> monies;
    Platform::Color unitColor{1, 1, 1, 1};
    Platform::Color boostedColor{1, 0.85f, 0.2f, 1};
    int level = 1;
    Platform::Vector3 unitPos{0, 0, 0};
    int multiplier = 1;
    Utility::Scheduling::TimedBool shouldGetIncome;
    double perSec = 0;
    float boost = 1;

    // The double-income reward sets 2 while it runs, 1 after.
    void SetMultiplier(int m) override { multiplier = m; }
    double Factor() const { return _factor; }
    void SetFactor(double f) { _factor = f; }

    // True when the money was paid (nothing is before the introduction).
    bool Earn(double amount);
    // Shows "+$amount" rising from the income's place and fading; the balance is not touched.
    void RaceAward(double amount);
    // Raises the level by one, up to Globals::maxLevel.
    void Upgrade();
    void DisplayIncomePerSecond(double amount);
    void EmitMoney(double amt = 0);
    void OnCarUpgrade();
    void PassiveIncome(bool isFocused);
    static void SaveLastOpenTime();
    // Money offered for an absence of `elapsed` seconds at this factor and multiplier.
    static double OfflineAmount(double factor, int multiplier, long long elapsed);

    Value Dump() override { return Value(level); }
    // The nearest level; one outside 1..Globals::maxLevel (or not a number) is refused with a
    // log line naming it, keeping the level in force.
    void Store(Value t) override;

    void RequiredReferences(Platform::ReferenceCheck& check) const override;
    void Awake() override;
    // The game's launch is a return: the offline check runs as when focus comes back. Only the
    // first income of a world counts it; the workshop built again after a race is no return.
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { PassiveIncome(focused); }
    void OnApplicationPause(bool paused) override { PassiveIncome(!paused); }
    void OnApplicationQuit() override { PassiveIncome(false); }

private:
    // The offline check, one second after focus returns.
    void CheckAway();
    double _factor = 0;
    float baseRate_ = -1;  // the money particles' own emission rate
};

}  // namespace Racer
