/*
 * Turns level numbers into money, payoff times and opponent tiers, using formulas over the tuning
 * numbers in coeff. Prices build on each other: the income-upgrade price asks for a part price,
 * which multiplies the income of a matching level by a payoff time. Nothing is cached, so a
 * changed coefficient takes effect on the next call. Levels above a formula's range are logged and
 * cut to its end rather than refused.
 */
#include "economy/Globals.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace {

// Powers as the formulas were tuned with: single-precision inputs, the result rounded back.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// The level is read from the button at each call, so both buttons must be linked before income()
// or parts() is used; an empty link throws and names the button.
int LevelOf(const Platform::Link<ILevelled>& button, const char* which) {
    const ILevelled* l = button.get();
    if (!l) throw std::logic_error(std::string("Globals: the ") + which + " button is not set");
    return l->Level();
}

}  // namespace

Globals::Phase PhaseOf(int lvl) {
    return lvl > 96 ? Globals::Phase::Mid : Globals::Phase::Early;
}

int Globals::income() const {
    return LevelOf(upgradeButton, "income-upgrade");
}
int Globals::parts() const {
    return LevelOf(buyButton, "buy-parts");
}

float Globals::earlyPhaseIncrease() const {
    // The exponent is 1/23. BuyPartsPayoffTime applies this step once per group of four, so after
    // 23 groups the early curve arrives exactly at midPhasePayoffTime, where the Mid branch takes
    // over at level 97.
    return PowF(coeff.midPhasePayoffTime / coeff.earlyPhasePayoffTime, 0.04347826f);
}

float Globals::PayoffByPhase(int lvl) const {
    return PhaseOf(lvl) == Phase::Early ? coeff.earlyPhasePayoffTime : coeff.midPhasePayoffTime;
}

std::array<int, 3> Globals::PowerPerLevel(int lvl) {
    const float l = static_cast<float>(lvl);
    // Needs a level of at least 1, since the logarithm has no finite value at 0.
    const float engine = std::sqrt(static_cast<float>(std::log(3.0f * l)) + l) + 2;
    const float b = l * 3.1415927f * 0.5f;
    const float sine = static_cast<float>(std::sin(static_cast<double>(b)));
    const float cosine = static_cast<float>(std::cos(static_cast<double>(b)));
    // The squared sine is about 1 at odd levels and the squared cosine about 1 at even ones, so
    // wheels and body take turns getting the extra tier. Level 2 gives 3.95, 2.67 and 4.25,
    // rounded to 4, 3 and 4.
    const float wheels = l / 3 + 2 + sine * sine;
    const float body = l * 0.125f + 3 + cosine * cosine;
    using Utility::Math::Round;
    return {std::min(Round(engine), PartCap), std::min(Round(wheels), PartCap), std::min(Round(body), PartCap)};
}

int Globals::RewardMultiplier(int lvl) {
    if (lvl < 6) return 40;
    if (lvl <= 10) return 70;
    return 90;
}

namespace {
// The part-purchase levels the price formulas take: an income upgrade at level maxLevel asks
// for the part price at four times that.
constexpr int kPartLevels = 4 * Globals::maxLevel;

int WithinPartLevels(int lvl, const Globals* g) {
    if (lvl <= kPartLevels) return lvl;
    Platform::Log::Error("Globals: part level " + std::to_string(lvl) + " is above " + std::to_string(kPartLevels) +
                             "; using " + std::to_string(kPartLevels),
                         g);
    return kPartLevels;
}
}  // namespace

float Globals::BuyPartsPayoffTime(int lvl) const {
    if (lvl < 4) return 0;
    if (lvl == 4) return 5;
    lvl = WithinPartLevels(lvl, this);
    // Within a group of four, each purchase after the first multiplies its time.
    const int first = lvl - (lvl - 1) % 4;
    float t;
    if (PhaseOf(first) == Phase::Early)
        t = coeff.earlyPhasePayoffTime * PowF(earlyPhaseIncrease(), static_cast<float>(first - 1) * 0.25f - 1);
    else
        t = coeff.midPhasePayoffTime * PowF(coeff.midPayoffIncrease, static_cast<float>(first - 1) * 0.25f - 24);
    for (int i = first + 1; i <= lvl; ++i) t *= coeff.groupFactor;
    return t;
}

double Globals::BuyPartsCost(int lvl, bool /*skip*/) const {
    if (lvl < 4) return 0;
    // Limited before the income lookup, so that level 4000 maps to income level 1000 and the
    // nested payoff call doesn't log the same excess again.
    lvl = WithinPartLevels(lvl, this);
    return Income((lvl - 1) / 4 + 1) * static_cast<double>(coeff.maxTapBoost) *
           static_cast<double>(BuyPartsPayoffTime(lvl));
}

double Globals::Income(int lvl) const {
    if (lvl < 1) {
        Platform::Log::Error("Globals: income level " + std::to_string(lvl) + " is below 1; using level 1", this);
        lvl = 1;
    }
    if (lvl > maxLevel) {
        Platform::Log::Error("Globals: income level " + std::to_string(lvl) + " is above " + std::to_string(maxLevel) +
                                 "; using " + std::to_string(maxLevel),
                             this);
        lvl = maxLevel;
    }
    // Levels 1 and 2 are fixed at 5 and 10; growth by playerIncome starts with level 3.
    if (lvl == 1) return 5;
    // At most maxLevel steps, so quick for any level; a product beyond the double range would be
    // +infinity, which the wallet refuses to pay.
    double v = 10;
    for (int i = 3; i <= lvl; ++i) v *= static_cast<double>(coeff.playerIncome);
    return v;
}

double Globals::IncomeUpgradeCost(int lvl) const {
    if (lvl <= 1) return 0;
    if (lvl > maxLevel) {
        Platform::Log::Error("Globals: income-upgrade level " + std::to_string(lvl) + " is above " +
                                 std::to_string(maxLevel) + "; using " + std::to_string(maxLevel),
                             this);
        lvl = maxLevel;
    }
    // Part level 4 * lvl is the last of its group and maps back to income level lvl in
    // BuyPartsCost, so the price follows the income of that same level.
    return BuyPartsCost(4 * lvl) * static_cast<double>(coeff.costSurplus);
}

int Globals::IncomeCap(int lvl) const {
    // Stays at 2 through level 7, then rises by one every four levels: 8 gives 3 and 12 gives 4.
    return lvl <= 7 ? 2 : lvl / 4 + 1;
}

}  // namespace Racer
