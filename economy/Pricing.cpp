#include "economy/Pricing.h"

#include "economy/Globals.h"

void Pricing::GetPartPrice(int lvl, Price& p) {
    p.Add(Globals::instance()->BuyPartsCost(lvl, true));
}
void Pricing::GetUpgradePrice(int lvl, Price& p) {
    p.Add(Globals::instance()->IncomeUpgradeCost(lvl));
}
