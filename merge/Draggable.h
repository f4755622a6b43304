#pragma once
// Anything that lies in a grid cell and can be picked up, moved, and merged.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class MergeCell;

class Draggable : public Platform::Behaviour {
public:
    // Taken out of `src`.
    virtual void OnDrag(MergeCell* src) = 0;
    // Put into `dst`.
    virtual void OnDrop(MergeCell* dst) = 0;
    // Moves toward a world point while dragged; `urgency` grows with the pointer's speed.
    virtual void Follow(const Platform::Vector3& target, float urgency) = 0;
    virtual bool CanMergeWith(const Draggable* other) const = 0;
    // Merges this into `dst`; the result, or `dst` itself when nothing merged.
    virtual Draggable* AddTo(Draggable* dst) = 0;
};

}  // namespace Racer
