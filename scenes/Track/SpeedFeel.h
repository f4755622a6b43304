#pragma once
// The player's sense of speed, on a race car with its chase camera: streaks past the view under
// nitro, and a shake and a puff of dust on landing (the field of view already widens with the
// nitro in the car's own camera step).
namespace Racer {
class RaceCar;
}

namespace Racer::Scenes {

void AddSpeedFeel(RaceCar& car);

}  // namespace Racer::Scenes
