#pragma once
// What others need of the timed-rewards panel. The ads manager tells it that a rewarded advert
// has loaded, so rewards paid by adverts can be offered; a reward reports that it has started or
// ended. The panel derives from this, so neither needs the panel's own header.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Reward;

class RewardsUIBase : public Platform::Behaviour {
public:
    virtual void Init() = 0;
    // Moves `r` from available to active / back; nothing when it is not in the source set (a
    // panel that keeps no sets ignores them).
    virtual void Activate(Reward&) {}
    virtual void Deactivate(Reward&) {}
};

}  // namespace Racer
