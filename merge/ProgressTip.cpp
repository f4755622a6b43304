/*
 * Chooses one tip from the caller's flags by fixed priority, and tells whether the grid holds a
 * spare part.
 */
#include "merge/ProgressTip.h"

#include "merge/Blueprint.h"
#include "merge/MergeCell.h"

namespace Racer {

std::string ProgressTip(const ProgressSituation& s) {
    if (s.spareOnGrid) return "Sell spare parts in the Recycle Area";
    if (s.freeDoubleIncome) return "Take the free double income!";
    if (s.incomeUpgradeOpen) return "Upgrade your income to earn faster";
    return "Tap the car to earn faster";
}

bool SpareOnGrid(const std::vector<MergeCell*>& cells, const UpgradeStatus& car, int goal) {
    for (const MergeCell* c : cells) {
        const auto* b = c ? dynamic_cast<const Blueprint*>(c->Item()) : nullptr;
        if (!b) continue;
        const int mounted = car[b->Type()];
        // With goal 3 and the car at 4, a tier 3 blueprint is spare, while one of tier 4 is not.
        if (mounted >= goal && b->Tier() < mounted) return true;
    }
    return false;
}

}  // namespace Racer
