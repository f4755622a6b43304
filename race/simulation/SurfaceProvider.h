#pragma once
// Names the surface and the track curve of a piece of ground, for the cars' ground probes.
#include "platform/runtime/Component.h"
#include "platform/spline/CubicBezierCurve.h"
#include "world/Surface.h"

namespace Racer {

class SurfaceProvider : public Platform::Component {
public:
    SurfacePtr surface;
    Platform::CurvePtr curve;
};

}  // namespace Racer
