/*
 * Waits for its timer to report true, then disables itself and destroys its scene object.
 */
#include "world/AutoDestruct.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

void AutoDestruct::Update() {
    if (!destroy.OnUpdate()) return;
    SetEnabled(false);
    Platform::Destroy(&gameObject());
}

}  // namespace Racer
