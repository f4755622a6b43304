#pragma once
// A point that runs `distance` ahead of the car along the track, at the car's sideways offset.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/spline/Spline.h"
#include "race/simulation/TrackFollower.h"

namespace Racer {

class RaceFocus : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Spline> track;
    TrackFollower* car = nullptr;  // the race car; must outlive the focus or be cleared
    float distance = 16;

    Platform::Vector3 tangent{0, 0, 1};
    Platform::Vector3 center{0, 0, 0};
    float sampledDistance = 0;
    float centerOffset = 0;

    Platform::Vector3 forward() const { return transform().forward(); }

    void FixedUpdate() override;
};

}  // namespace Racer
