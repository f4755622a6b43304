/*
 * Adds the Globals price for a level to whatever the caller's Price already holds.
 */
#include "economy/Pricing.h"

#include "economy/Globals.h"

namespace Racer {

void Pricing::GetPartPrice(int lvl, Price& p) {
    p.Add(Globals::instance()->BuyPartsCost(lvl, true));
}
void Pricing::GetUpgradePrice(int lvl, Price& p) {
    p.Add(Globals::instance()->IncomeUpgradeCost(lvl));
}

}  // namespace Racer
