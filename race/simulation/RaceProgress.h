#pragma once
// What the AI driver reads of the race: the player car's distance along the track. The race's
// header provides it; CarProgress reads it straight off a car where there is no header.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class RaceCar;

class RaceProgress : public Platform::Behaviour {
public:
    // The player car's distance along the track, from its last track sample.
    virtual float myDistance() const = 0;
};

class CarProgress : public RaceProgress {
public:
    Platform::Ref<RaceCar> car;
    float myDistance() const override;
};

}  // namespace Racer
