#pragma once
// Taps for the player while it runs: one tap of the idle car's driver every 0.1 s of game time
// (ten a second), which keeps the car boosted and the income fast.
#include "platform/runtime/Link.h"
#include "services/Reward.h"
#include "services/TapDriver.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class AutoTapReward : public Reward {
public:
    static constexpr float tapInterval = 0.1f;

    // The scene's driver, found when the reward activates; none once it is gone.
    Platform::Link<TapDriver> driver;
    // Due when the next automatic tap should come; never due until activated.
    Utility::Scheduling::TimedBool canTap;

    void Activate() override;
    bool OnUpdate() override;
};

}  // namespace Racer
