#pragma once
// A ground strip of the race track: its segments carry the strip's surface and their curve.
#include "platform/spline/SplineStrip.h"
#include "race/simulation/SurfaceProvider.h"
#include "world/Surface.h"

class GroundStrip : public Engine::SplineStrip {
public:
    SurfacePtr surface;

protected:
    void OnSegmentBuilt(Engine::GameObject& segment, const Engine::CurvePtr& curve, const Engine::MeshPtr&) override {
        auto* provider = segment.AddComponent<SurfaceProvider>();
        provider->surface = surface;
        provider->curve = curve;
    }
};
