#pragma once
// A scenery slot of the workshop's ground: spawns one random prop of its place and keeps it
// off the road.
#include "platform/mesh/Mesh.h"
#include "platform/runtime/Ref.h"
#include "world/EnvironmentElement.h"

class SpawnObject : public EnvironmentElement {
public:
    Engine::Ref<Engine::GameObject> obj;
    Engine::Bounds bounds;  // relative to the slot's position after placement

    void Reset(const EnvironmentPtr& e) override;
};
