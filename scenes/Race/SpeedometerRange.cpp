#include "scenes/Race/SpeedometerRange.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace Racer::Scenes {

float SpeedometerRange::FullScale(float topSpeed) {
    // Nitro takes the car to about 1.25 times its top speed; a little room beyond that.
    return std::max(topSpeed, 10.0f) * 1.3f * speedOMeter::unit;
}

void SpeedometerRange::Update() {
    if (meter && car && car->MaxSpeed() > 0) meter->fullScale = FullScale(car->MaxSpeed());
}

SpeedometerRange* AttachSpeedometerRange(speedOMeter& meter, RaceCar& car) {
    auto* range = meter.gameObject().AddComponent<SpeedometerRange>();
    range->meter = &meter;
    range->car = &car;
    range->Update();
    return range;
}

}  // namespace Racer::Scenes
