#pragma once
// The ramp's look: a wedge rising along +z from the road to `height`, yellow on top with dark
// chevrons pointing up the slope, darker sides; one mesh coloured by vertex, so it is one draw
// call and its own convex collider (the chevrons stand a hair off the slope).
#include "platform/mesh/Mesh.h"

namespace Racer::Scenes {

struct RampSize {
    float halfWidth = 2.5f;  // across the road (x)
    float halfLength = 3;    // along it (z)
    float height = 1.4f;     // at the high end, z = +halfLength
};

Platform::MeshPtr RampMesh(const RampSize& size = {});

// The slope's height at z (clamped to the wedge).
float RampHeightAt(const RampSize& size, float z);

}  // namespace Racer::Scenes
