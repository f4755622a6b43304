#include "race/simulation/Hull.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

using namespace Platform;

namespace Racer {

void Hull::CalculateBounds(const WheelManager* /*wheels: the box is the body's alone*/) {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    const Vector3 size = renderer->bounds().size();
    // A little inside the body and lifted off the ground, so the box meets walls and cars with
    // the body rather than snagging the road with its floor.
    bounds.center = Vector3(0, 0.1f * size.y, -0.25f);
    bounds.extents = 0.5f * Vector3(0.95f * size.x, 0.95f * 0.8f * size.y, 0.95f * size.z);
}

}  // namespace Racer
