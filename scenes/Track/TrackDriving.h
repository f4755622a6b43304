#pragma once
// The Track scene's player car: built from the template before the track set-up (whose effects
// step sets up its effects), put at the start and built from its tiers once the track exists,
// driven by the keys and seen through the chase camera.
namespace Platform {
class Spline;
}

namespace Racer {
class RaceCar;
}

namespace Racer::Scenes {

RaceCar* MakePlayerCar();
// Puts the car on the track `distance` from the start and builds it; it races at once.
void StartPlayerCar(RaceCar& car, Platform::Spline& track, float distance);

}  // namespace Racer::Scenes
