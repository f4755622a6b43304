#pragma once
// The balancing formulas: income per payout, part and income-upgrade prices, the income cap,
// the reward multiplier and an opponent's tiers, from the tuning numbers in `coeff`.
//
// Three level counters feed them: the income level (passed in), the buy-parts button's level
// and the income-upgrade button's level, read through `buyButton` and `upgradeButton` (the
// shop buttons, components implementing ILevelled). The tuning numbers and the payoff times are
// single precision; the money (income and prices) is double precision.
//
// Every level counter is limited to 1..maxLevel. The limit lies past the part-purchase level
// (about 980) at which the prices leave the float range, so no game played to the design's
// numbers reaches it; it keeps the formulas finite and quick for any level they are given.
#include <array>
#include <cstdint>
#include <type_traits>

#include "economy/Coefficients.h"
#include "economy/ILevelled.h"
#include "platform/runtime/Link.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class Globals : public Utility::Singleton<Globals> {
public:
    enum class Phase : std::int32_t { Early = 0, Mid = 1 };

    Coefficients coeff = Coefficients::Load();
    Platform::Link<ILevelled> upgradeButton;
    Platform::Link<ILevelled> buyButton;

    template <class B>
    requires std::is_base_of_v<Platform::Component, B> && std::is_base_of_v<ILevelled, B>
    void SetButtons(B* upgrade, B* buy) {
        upgradeButton = upgrade;
        buyButton = buy;
    }

    // The income-upgrade level and the part-purchase level.
    int income() const;
    int parts() const;
    float velocityFactor() const { return coeff.velocityFactor; }
    float earlyPhaseIncrease() const;

    static constexpr int PartCap = 12;
    // The highest value of each of the three level counters (income, income upgrade, parts).
    static constexpr int maxLevel = 1000;

    float PayoffByPhase(int lvl) const;
    // Engine, wheels and body tiers of an opponent of level lvl.
    static std::array<int, 3> PowerPerLevel(int lvl);
    static int RewardMultiplier(int lvl);
    // Levels beyond the formulas' range (4 x maxLevel for the part prices, maxLevel for the
    // income) are taken at that end, with a log line.
    float BuyPartsPayoffTime(int lvl) const;
    double BuyPartsCost(int lvl, bool skip = false) const;
    double Income(int lvl) const;
    double IncomeUpgradeCost(int lvl) const;
    int IncomeCap(int lvl) const;
};

// Mid above part-purchase level 96, Early otherwise.
Globals::Phase PhaseOf(int lvl);

}  // namespace Racer
