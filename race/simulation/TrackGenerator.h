#pragma once
// Lays out the race track's spline: a lead-in, `length` segments with random sideways drift,
// hills and banking, and a long run-out.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"

namespace Racer {

class TrackGenerator : public Platform::Behaviour {
public:
    static constexpr float SEGMENT_LENGTH = 50;
    static constexpr float SURPLUS = 4;

    int length = 10;
    float curviness = 0.2f;
    float steepness = 0;
    Platform::Ref<Platform::Spline> spline;
    Platform::SplineNodePtr start;
    Platform::SplineNodePtr end;

    Platform::Spline* Track() const { return spline.get(); }

    void Awake() override;
    // Resets the spline and lays out all nodes.
    void Generate();
    // Back to the spline's two default nodes.
    void Clear();

private:
    Platform::Spline& FindSpline();
};

}  // namespace Racer
