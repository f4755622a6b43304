#pragma once
// The car body's box in the car's local frame; the motor's hitbox takes its size and centre.
#include "platform/mesh/Mesh.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class WheelManager;

class Hull : public Platform::Behaviour {
public:
    // Centre and extents; the default fits a small car when the body has no mesh renderer.
    Platform::Bounds bounds{Platform::Vector3(0, 0.35f, -0.25f), Platform::Vector3(0.85f, 0.4f, 1.9f)};

    // From the mesh renderer on the hull's object, if any: centre (0, 0.1 height, -0.25), size
    // 0.95 x (width, 0.8 height, length). Without one the bounds stay as they are.
    void CalculateBounds(const WheelManager* wheels);
};

}  // namespace Racer
