/*
 * Destroys removeTarget once a collider on the chosen layer enters; an empty reference is ignored.
 */
#include "race/simulation/Remover.h"

#include "platform/runtime/World.h"

namespace Racer {

void Remover::OnTriggerEnter(Platform::Collider& other) {
    if (other.gameObject().layer != layer || !removeTarget) return;
    Platform::World::Current().Destroy(removeTarget.get());
}

}  // namespace Racer
