#pragma once
// What the double-income reward needs of the workshop's income: its payout multiplier, 1
// normally and 2 while the reward runs. The workshop's income component implements it; the
// reward finds it in the scene when it activates.
namespace Racer {

class IncomeMultiplier {
public:
    virtual ~IncomeMultiplier() = default;
    virtual void SetMultiplier(int multiplier) = 0;
};

}  // namespace Racer
