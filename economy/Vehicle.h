#pragma once
// What the idle car and the race car share: a speed in metres per second that the world reads
// (treadmill, wheels, exhaust), a boost as others should see it, and the frame's movement.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Vehicle : public Platform::Behaviour {
public:
    float Speed = 0;
    float Boost = 0;
    Platform::Vector3 Displacement{0, 0, 0};

    // The current acceleration, for effects.
    virtual Platform::Vector3 Acceleration() = 0;
    // Adapts the car to new wheels of these radii.
    virtual void Suspend(float front, float rear) = 0;
};

}  // namespace Racer
