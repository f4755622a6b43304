#pragma once
// A ground strip of the race track: its segments carry the strip's surface and their curve.
#include "platform/spline/SplineStrip.h"
#include "race/simulation/SurfaceProvider.h"
#include "world/Surface.h"

namespace Racer {

class GroundStrip : public Platform::SplineStrip {
public:
    SurfacePtr surface;

protected:
    void OnSegmentBuilt(Platform::GameObject& segment, const Platform::CurvePtr& curve,
                        const Platform::MeshPtr&) override {
        auto* provider = segment.AddComponent<SurfaceProvider>();
        provider->surface = surface;
        provider->curve = curve;
    }
};

}  // namespace Racer
