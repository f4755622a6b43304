#pragma once
// Answers the shop buttons' price requests with the balancing formulas. The scene connects
// the buy-parts button's request to GetPartPrice and the income-upgrade button's to
// GetUpgradePrice.
#include "economy/Price.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

class Pricing : public Engine::Behaviour {
public:
    // The income component; the formulas do not read it.
    Engine::Ref<Engine::Behaviour> i;

    void GetPartPrice(int lvl, Price& p);
    void GetUpgradePrice(int lvl, Price& p);
};
