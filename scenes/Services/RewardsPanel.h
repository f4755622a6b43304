#pragma once
// The timed-rewards panel: a card with its title, the readout of what the boosts do, and the
// rewards' container, which fills with the two buttons once a rewarded advert has loaded.
#include "platform/runtime/Transform.h"
#include "services/RewardsUI.h"

namespace Racer {

namespace Scenes::Services {

RewardsUI* BuildRewardsPanel(Platform::Transform& canvas);

}  // namespace Scenes::Services

}  // namespace Racer
