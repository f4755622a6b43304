/*
 * Reads the distance from the car's sample, or 0 without a car.
 */
#include "race/simulation/RaceProgress.h"

#include "race/simulation/RaceCar.h"

namespace Racer {

float CarProgress::myDistance() const {
    return car ? car->sample.distance : 0;
}

}  // namespace Racer
