#pragma once
// A half-line for casts and picking: an origin and a unit direction.
#include "platform/math/Types.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a vanishing one stays zero.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Math3D::Normalized(d)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
