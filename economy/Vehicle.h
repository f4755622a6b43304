#pragma once
// What the idle car and the race car have in common for the parts mounted on them: how fast
// they go, how much boost they show, how their transform moved in the last frame, their
// acceleration for effects, and how they adapt to new wheels.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Vehicle : public Platform::Behaviour {
public:
    // Current speed, units per second.
    float Speed() const { return speed_; }
    // Current boost as shown to others.
    float Boost() const { return boost_; }
    // The transform's local movement during the last frame.
    Platform::Vector3 Displacement() const { return displacement_; }

    // The current acceleration, for effects.
    virtual Platform::Vector3 Acceleration() const = 0;
    // Adapts the car to new wheels of these front and rear radii.
    virtual void Suspend(float front, float rear) = 0;

protected:
    void SetSpeed(float s) { speed_ = s; }
    void SetBoost(float b) { boost_ = b; }
    void SetDisplacement(const Platform::Vector3& d) { displacement_ = d; }

private:
    float speed_ = 0;
    float boost_ = 0;
    Platform::Vector3 displacement_{0, 0, 0};
};

}  // namespace Racer
