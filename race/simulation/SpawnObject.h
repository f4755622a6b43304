#pragma once
// A scenery slot of the workshop's ground: spawns one random prop of its place and keeps it
// off the road.
#include "platform/mesh/Mesh.h"
#include "platform/runtime/Ref.h"
#include "world/EnvironmentElement.h"

namespace Racer {

class SpawnObject : public EnvironmentElement {
public:
    Platform::Ref<Platform::GameObject> obj;
    Platform::Bounds bounds;  // relative to the slot's position after placement

    void Reset(const EnvironmentPtr& e) override;
};

}  // namespace Racer
