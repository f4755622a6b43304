/*
 * Writes the live workshop of the current world out as one text, so that a state can be compared
 * with a later one and read in a failure message. The components are looked up first, and the
 * capture is given up as a whole if one is absent; then the items follow in a fixed order.
 * Equality looks at the text alone, so a value counts as a difference only if it is printed here.
 */
#include "tests/integration/WorkshopState.h"

#include <cstring>
#include <sstream>

#include "economy/Income.h"
#include "economy/Wallet.h"
#include "merge/Blueprint.h"
#include "merge/CellLock.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "merge/UpgradeSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "world/EnvironmentManager.h"

namespace Racer::Testing {

WorkshopState CaptureWorkshop() {
    WorkshopState s;
    auto& w = Platform::World::Current();
    auto* grid = w.FindObjectOfType<MergeSystem>();
    auto* car = w.FindObjectOfType<UpgradeSystem>();
    auto* income = w.FindObjectOfType<Income>();
    auto* env = w.FindObjectOfType<EnvironmentManager>();
    // An early return leaves found false and the text empty, so two such captures compare equal;
    // callers must check found as well.
    if (!grid || !car || !income || !env || !Wallet::exists()) return s;
    s.found = true;
    std::ostringstream o;
    const float money = Wallet::money();
    unsigned bits = 0;
    // The stream prints six significant digits, so 1234567 and 1234568 would look the same; the
    // raw bits in hex tell them apart.
    std::memcpy(&bits, &money, sizeof bits);
    // Hex mode stays on in a stream until it is changed, so without std::dec the integers below
    // would come out in hex.
    o << "wallet " << money << " (" << std::hex << bits << std::dec << ")\n";
    o << "income level " << income->level << "\n";
    for (auto* b : {car->buyParts.get(), car->incomeUpgrade.get()})
        if (b) o << "button " << b->gameObject().name << " level " << b->level() << " ads " << b->adsActive << "\n";
    o << "car " << car->status.engine << " " << car->status.wheels << " " << car->status.body << "\n";
    const auto cells = grid->Cells();
    for (size_t k = 0; k < cells.size(); ++k) {
        MergeCell* c = cells[k];
        o << "cell " << k << " cost " << c->cost.value << "/" << static_cast<int>(c->cost.unit());
        // The cast gives null for an empty cell, which then prints no "holds".
        if (auto* b = dynamic_cast<Blueprint*>(c->Item()))
            o << " holds " << static_cast<int>(b->Type()) << ":" << b->Tier();
        o << (c->cellLock ? " locked" : "") << "\n";
    }
    o << "locks " << grid->locks.size();
    if (!grid->locks.empty() && grid->locks.front()) o << " front active " << grid->locks.front()->active;
    o << "\n";
    const Progression& p = env->progression;
    o << "progression " << p.ID << " " << p.placeID << " " << p.level << " " << p.count << " at " << env->stageName()
      << "\n";
    s.text = o.str();
    return s;
}

}  // namespace Racer::Testing
