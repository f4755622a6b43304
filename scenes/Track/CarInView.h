#pragma once
// Keeps the chase camera's car in the picture: the car swings the camera's look point sideways
// into its turns (30 units per degree of turn per step, eased), which at full lock against a
// rail turns the camera away from the car altogether. This caps the sideways part of the look
// offset, each frame after the car wrote it and before the rig turns, so the car stays within
// `share` of the half-width of the view; smaller swings pass unchanged.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"

namespace Racer::Scenes {

class CarInView : public Platform::Behaviour {
public:
    Platform::Ref<RaceCar> car;
    Platform::Ref<Follower> rig;
    float share = 0.6f;

    void Update() override;
    // The longest sideways look offset that keeps a car `distance` away inside `share` of the
    // half-width of a view of this vertical field of view and aspect.
    static float Limit(float distance, float fovDegrees, float aspect, float share);
};

}  // namespace Racer::Scenes
