/*
 * Implements the cell's side of drag and drop: Release hands the item out, Hold takes one in by
 * moving or merging, and Place stores one without asking. Setup gives a priced cell its lock and
 * has to follow a change of `cost`, since isEmpty looks at the lock and not at the price.
 */
#include "merge/MergeCell.h"

#include "merge/Blueprint.h"
#include "merge/CellLock.h"
#include "merge/MergeSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tweens.h"
#include "tutorial/Tutorial.h"

namespace Racer {

bool MergeCell::isEmpty() const {
    // The enabled flag plays no part, so a disabled cell without a lock still counts as empty and
    // can receive a purchase.
    return !cellLock && !item;
}

void MergeCell::Setup(MergeSystem* owner) {
    // A lock from an earlier set-up goes, so a grid set up twice never stacks locks.
    if (CellLock* old = cellLock.get()) Platform::Destroy(&old->gameObject());
    cellLock.reset();
    if (!cost.isFree()) {
        Platform::GameObject* go =
            lockPrefab ? Platform::World::Current().Instantiate(lockPrefab, &transform()) : nullptr;
        CellLock* lock = go ? go->GetComponent<CellLock>() : nullptr;
        if (lock) {
            go->transform().localPosition = Platform::Vector3(0);
            go->transform().localRotation = Platform::Quaternion(1, 0, 0, 0);
            cellLock = lock;
            // Stays inactive until MergeSystem makes it the front of its queue.
            lock->active = false;
            lock->Lock(cost);
        } else {
            // Without a lock model the cell still stays closed.
            if (go) Platform::Destroy(go);
            SetEnabled(false);
        }
    }
    system = owner;
}

bool MergeCell::IsMergable(const Draggable* src) const {
    const Draggable* it = item.get();
    return it && it->CanMergeWith(src);
}

bool MergeCell::Release(Draggable*& pick) {
    pick = item.get();
    if (!pick) return false;
    // A hop or pop still running is finished first, so it cannot go on moving an item that is
    // being dragged.
    Platform::Tweens::Complete(&pick->transform());
    pick->OnDrag(this);
    item.reset();
    return true;
}

bool MergeCell::Hold(Draggable* pick, bool force) {
    if (!enabled() || !pick) return false;
    if (isEmpty() || force) {
        Place(pick);
        return true;
    }
    if (!IsMergable(pick)) return false;
    Draggable* merged = pick->AddTo(item.get());
    if (merged == item.get()) return false;
    // Emptied first so that the Hold below sees an empty cell and places the merged part instead
    // of trying to merge again.
    item.reset();
    if (Tutorial::Heard(Tutorial::Cue::PartsMerged))
        if (MergeSystem* s = system.get()) s->SwitchCells(true);
    if (!Hold(merged, false)) return false;
    // The merged part pops in its cell, then settles back to its own size.
    Platform::Tweens::PunchScale(merged->transform(), mergePunch, mergePunchTime, 6, 0.6f);
    if (MergeSystem* s = system.get())
        if (auto* b = dynamic_cast<Blueprint*>(merged)) s->OnMerge.Invoke(b->Tier());
    return true;
}

void MergeCell::Place(Draggable* pick) {
    item = pick;
    pick->OnDrop(this);
}

void MergeCell::Jump(float delay) {
    Draggable* it = item.get();
    if (!it) return;
    Platform::Tweens::Complete(&it->transform());
    Platform::Tweens::LocalJump(it->transform(), Platform::Vector3(0), 0.5f, 1, 0.4f)
        .SetEase(Platform::Ease::InSine)
        .SetDelay(delay + Platform::Random::value() / 20);
}

}  // namespace Racer
