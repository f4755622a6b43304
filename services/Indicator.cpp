/*
 * Swaps a mesh's shared material between two configured ones, and does nothing when the renderer
 * is missing.
 */
#include "services/Indicator.h"

#include "platform/runtime/GameObject.h"

namespace Racer {

void Indicator::Awake() {
    meshRenderer = GetComponent<Platform::MeshRenderer>();
    SetStatus(Status::Off);
}

void Indicator::SetStatus(Status s) {
    if (Platform::MeshRenderer* r = meshRenderer.get()) r->SetSharedMaterial(s == Status::On ? on : off);
}

}  // namespace Racer
