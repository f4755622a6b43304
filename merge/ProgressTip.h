#pragma once
// The line under the tutorial step that asks for a better car: the quickest way on from where
// the player stands, as a newcomer would not find it alone. The first that applies:
// a spare part on the grid (its kind already on the car at the tier asked for, and no higher
// than the car's own, so it can only be sold); the free double income offered; an income
// upgrade that can be bought now (it pays for itself within seconds, and a newcomer who only
// buys parts waits minutes for each); else tapping.
#include <string>
#include <vector>

#include "merge/UpgradeStatus.h"

namespace Racer {

class MergeCell;

struct ProgressSituation {
    bool spareOnGrid = false;
    bool freeDoubleIncome = false;   // offered, free and not running
    bool incomeUpgradeOpen = false;  // the income upgrade can be bought now
};

std::string ProgressTip(const ProgressSituation& s);

// Whether a cell holds a blueprint of a kind the car already has at `goal` or better, of a
// lower tier than the car's part (dropping it on the car would take the car back).
bool SpareOnGrid(const std::vector<MergeCell*>& cells, const UpgradeStatus& car, int goal);

}  // namespace Racer
