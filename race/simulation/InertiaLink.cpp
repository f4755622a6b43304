#include "race/simulation/InertiaLink.h"

#include "platform/runtime/GameObject.h"
#include "race/simulation/Inertia.h"

namespace Racer {

void InertiaLink::Start() {
    // At start, not on creation: a part is made loose and only then placed on its mount.
    chain = GetComponentInParent<Inertia>();
    if (Inertia* i = chain.get()) i->Link(&transform());
}

void InertiaLink::OnDestroy() {
    if (Inertia* i = chain.get()) i->Unlink(&transform());
    chain.reset();
}

}  // namespace Racer
