#pragma once
// What the ads manager needs of the timed-rewards panel: to be told that a rewarded advert has
// loaded, so rewards paid by adverts can be offered. The panel derives from this.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class RewardsUIBase : public Platform::Behaviour {
public:
    virtual void Init() = 0;
};

}  // namespace Racer
