#pragma once
// Hangs its object on the inertia chain of the nearest `Inertia` above it, for as long as the
// object lives. A part model marks its loose members with it, so the chain follows whatever part
// is mounted; under a car without an `Inertia` (the idle car) it does nothing.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Inertia;

class InertiaLink : public Platform::Behaviour {
public:
    // The chain it hangs on; none until it starts, and none under a car without one.
    Platform::Ref<Inertia> chain;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Racer
