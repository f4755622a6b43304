#pragma once
// What the idle car and the race car share: a speed in metres per second that the world reads
// (treadmill, wheels, exhaust), a boost as others should see it, and the frame's movement.
// The owning car writes the three values; everyone else only reads them.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Vehicle : public Platform::Behaviour {
public:
    float Speed = 0;
    float Boost = 0;
    // The transform's local movement during the last frame.
    Platform::Vector3 Displacement{0, 0, 0};

    // The current acceleration, for effects.
    virtual Platform::Vector3 Acceleration() const = 0;
    // Adapts the car to new wheels of these front and rear radii.
    virtual void Suspend(float front, float rear) = 0;
};

}  // namespace Racer
