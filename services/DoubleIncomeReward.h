#pragma once
// Doubles the workshop's income while it runs. The first one a player ever takes is free (no
// advert), which is remembered under "DoubleIncome.activated"; the advert icon shows from then
// on.
#include "platform/runtime/Link.h"
#include "services/IncomeMultiplier.h"
#include "services/Reward.h"

namespace Racer {

class DoubleIncomeReward : public Reward {
public:
    static constexpr const char* activatedKey = "DoubleIncome.activated";

    // The scene's income, found when the reward activates; none once it is gone (it lives on a
    // scene object that may go first).
    Platform::Link<IncomeMultiplier> income;

    // The free first use has been taken.
    static bool AlreadyPressed();

    void Init(RewardsUIBase& owner) override;
    void Activate() override;
    void Deactivate() override;

protected:
    bool IsFree() const override { return !AlreadyPressed(); }
};

}  // namespace Racer
