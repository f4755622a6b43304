#pragma once
// Names the surface and the track curve of a piece of ground, for the cars' ground probes.
#include "platform/runtime/Component.h"
#include "platform/spline/CubicBezierCurve.h"
#include "world/Surface.h"

class SurfaceProvider : public Engine::Component {
public:
    SurfacePtr surface;
    Engine::CurvePtr curve;
};
