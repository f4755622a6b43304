#pragma once
// One ground probe: a ray cast below a car, with what it touched. The race car probes every
// physics step; traffic cars probe when they sample the track.
#include "platform/math/Types.h"
#include "platform/spline/CubicBezierCurve.h"
#include "world/Surface.h"

namespace Racer {

struct TouchInfo {
    SurfacePtr surface;        // of the ground touched, or none
    Platform::CurvePtr curve;  // its track curve, or none
    bool touching = false;
    float distance = 0;
    int layers = 0;  // what counted as ground
    Platform::Vector3 point{0, 0, 0};
    Platform::Vector3 normal{0, 0, 0};

    // Casts from `origin` along normalise(normalise(gravity) - 4 lean), up to `reach`, against
    // `layers`. A miss gives no surface or curve, the normal zero, the point the origin and the
    // distance the reach.
    static TouchInfo Probe(const Platform::Vector3& origin, const Platform::Vector3& lean, float reach, int layers);
    // The direction Probe casts along.
    static Platform::Vector3 ProbeDirection(const Platform::Vector3& gravity, const Platform::Vector3& lean);
};

}  // namespace Racer
