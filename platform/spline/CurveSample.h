#pragma once
// A point on a spline with its frame.
//
// Frame convention (left-handed, x right, y up, z forward): `rotation` looks along `tangent`
// with `up`; `binormal` = tangent x up by the usual component formula, which in this frame
// points to the LEFT of the direction of travel (rotation * (1,0,0) == -binormal).
#include <memory>

#include "platform/math/Types.h"

namespace Platform {

class CubicBezierCurve;

struct CurveSample {
    Vector3 location{0, 0, 0};
    Vector3 tangent{0, 0, 1};
    Vector3 up{0, 1, 0};
    Vector3 binormal{-1, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float roll = 0;
    Vector2 scale{1, 1};
    float timeInCurve = 0;      // Bezier parameter 0..1
    float distanceInCurve = 0;  // arc length from the curve's start
    float distance = 0;         // arc length from the spline's start
    std::shared_ptr<const CubicBezierCurve> curve;
};

}  // namespace Platform
