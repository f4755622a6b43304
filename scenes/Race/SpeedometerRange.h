#pragma once
// Fits the speedometer's dial to the player's car: full scale a little above the car's top
// speed under nitro (about 1.25 times its top speed), so the needle sweeps the dial in every
// race instead of creeping over its first quarter. Follows the car's top speed, which is known
// once the car is built.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "race/management/speedOMeter.h"
#include "race/simulation/RaceCar.h"

namespace Racer::Scenes {

class SpeedometerRange : public Platform::Behaviour {
public:
    Platform::Ref<speedOMeter> meter;
    Platform::Ref<RaceCar> car;

    void Update() override;
    // The dial's full scale, in shown units, for a car of this top speed.
    static float FullScale(float topSpeed);
};

// On the meter's object, fitted to `car`.
SpeedometerRange* AttachSpeedometerRange(speedOMeter& meter, RaceCar& car);

}  // namespace Racer::Scenes
