/*
 * Writes one JSON object per level, from low to high inclusive, with values asked of the economy
 * globals. The asset folder is set before the globals are fetched, so their coefficients come from
 * that folder.
 */
#include "app/Formulas.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "economy/Globals.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/World.h"

namespace App {

namespace {
// JSON has no infinity or NaN, so a price that leaves the float range becomes null. Otherwise
// seven significant digits are kept: 12345678 prints as 1.234568e+07, still a valid JSON number.
std::string Money(float v) {
    if (!std::isfinite(v)) return "null";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
}  // namespace

int PrintFormulas(int low, int high, const std::string& assetDir, std::ostream& out) {
    Platform::World world;
    if (!assetDir.empty()) world.Get<Platform::Assets>().SetFolder(assetDir);
    const Racer::Globals& g = *Racer::Globals::instance();
    for (int lvl = low; lvl <= high; ++lvl) {
        const auto tiers = Racer::Globals::PowerPerLevel(lvl);
        out << "{\"level\": " << lvl << ", \"income\": " << Money(g.Income(lvl))
            << ", \"part_price\": " << Money(g.BuyPartsCost(lvl))
            << ", \"upgrade_price\": " << Money(g.IncomeUpgradeCost(lvl)) << ", \"income_cap\": " << g.IncomeCap(lvl)
            << ", \"reward_multiplier\": " << Racer::Globals::RewardMultiplier(lvl) << ", \"opponent\": [" << tiers[0]
            << ", " << tiers[1] << ", " << tiers[2] << "]}\n";
    }
    out.flush();
    return 0;
}

}  // namespace App
