#pragma once
// The engine's one global pseudo-random generator.
#include "platform/math/Types.h"

namespace Platform {

class Random {
public:
    static void InitState(int seed);
    // Uniform in [0, 1], both ends possible.
    static float value();
    // Uniform int in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
};

}  // namespace Platform
