#pragma once
// One cell of the merge grid: holds at most one blueprint, or a lock while it is closed.
#include "economy/Cost.h"
#include "merge/Draggable.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"

namespace Racer {

class CellLock;
class MergeSystem;

class MergeCell : public Platform::Behaviour {
public:
    Platform::Ref<MergeSystem> system;
    // The unlock price; Gratis once open.
    Cost cost = Dollars(0.0f);
    Platform::Ref<CellLock> cellLock;
    Platform::Template lockPrefab;
    Platform::Ref<Draggable> item;
    // The pop of a freshly merged part: its scale swells by this much and is back to its own
    // after `mergePunchTime` seconds.
    static constexpr float mergePunch = 0.35f;
    static constexpr float mergePunchTime = 0.3f;

    Draggable* Item() const { return item.get(); }
    // Neither a lock nor an item.
    virtual bool isEmpty() const;

    // Remembers the grid; a cell that is not free gets a copy of the lock, locked at its cost.
    void Setup(MergeSystem* system);
    bool IsMergable(const Draggable* src) const;
    // Takes the item out (also from a disabled cell); false when there is none.
    bool Release(Draggable*& pick);
    // The drop rule: moves into an empty cell, merges with an equal blueprint, else refuses.
    virtual bool Hold(Draggable* pick, bool force);
    // The item hops once in place after `delay` plus up to 1/20 s.
    void Jump(float delay);

    // Puts `pick` in the cell whatever the cell's state: the grid's way of returning a blueprint
    // to the cell it came from or of placing a purchase, which must never leave it cell-less.
    void Place(Draggable* pick);
};

}  // namespace Racer
