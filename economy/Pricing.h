#pragma once
// Answers the shop buttons' price requests with the balancing formulas. The scene connects
// the buy-parts button's request to GetPartPrice and the income-upgrade button's to
// GetUpgradePrice.
#include "economy/Price.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Pricing : public Platform::Behaviour {
public:
    // The income component; the formulas do not read it.
    Platform::Ref<Platform::Behaviour> i;

    void GetPartPrice(int lvl, Price& p);
    void GetUpgradePrice(int lvl, Price& p);
};

}  // namespace Racer
