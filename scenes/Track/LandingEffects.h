#pragma once
// What a landing feels like: after the car has been in the air a while, the camera shakes (for
// longer and harder the longer the flight) and a puff of dust rises where the car came down,
// an object that removes itself (`AutoDestruct`) once the dust has settled. The shake moves the
// camera within its rig, so the chase rig's own following is untouched.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {
class RaceCar;
}

namespace Racer::Scenes {

class LandingEffects : public Platform::Behaviour {
public:
    Platform::Ref<RaceCar> car;
    Platform::Ref<Platform::Transform> camera;  // shaken in its parent's space
    float minAirTime = 0.3f;                    // shorter hops pass unnoticed
    float shakeFor = 0.45f;                     // seconds
    float maxShake = 0.35f;                     // units, after a long flight
    float dustLife = 1.5f;                      // seconds before the puff removes itself

    float airTime = 0;
    float shake = 0;      // current amplitude
    float shakeLeft = 0;  // seconds

    void Update() override;
    // The car came down after `air` seconds aloft.
    void Land(float air);
    // The camera's offset now: a fixed wobble of the amplitude, nothing random.
    Platform::Vector3 ShakeOffset() const;

private:
    bool wasGrounded_ = true;
    float t_ = 0;
};

}  // namespace Racer::Scenes
