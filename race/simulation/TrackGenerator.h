#pragma once
// Lays out the race track's spline: a lead-in, `length` segments with random sideways drift,
// hills and banking, and a long run-out.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"

class TrackGenerator : public Engine::Behaviour {
public:
    static constexpr float SEGMENT_LENGTH = 50;
    static constexpr float SURPLUS = 4;

    int length = 10;
    float curviness = 0.2f;
    float steepness = 0;
    Engine::Ref<Engine::Spline> spline;
    Engine::SplineNodePtr start;
    Engine::SplineNodePtr end;

    Engine::Spline* Track() const { return spline.get(); }

    void Awake() override;
    // Resets the spline and lays out all nodes.
    void Generate();
    // Back to the spline's two default nodes.
    void Clear();

private:
    Engine::Spline& FindSpline();
};
