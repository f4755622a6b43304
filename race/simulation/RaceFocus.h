#pragma once
// A point that runs `distance` ahead of the car along the track, at the car's sideways offset.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/spline/Spline.h"
#include "race/simulation/TrackFollower.h"

class RaceFocus : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Spline> track;
    TrackFollower* car = nullptr;  // the race car; must outlive the focus or be cleared
    float distance = 16;

    Engine::Vector3 tangent{0, 0, 1};
    Engine::Vector3 center{0, 0, 0};
    float sampledDistance = 0;
    float centerOffset = 0;

    Engine::Vector3 forward() const { return transform().forward(); }

    void FixedUpdate() override;
};
