#pragma once
// The chase camera's extras on the player's race car: the sense of speed (streaks past the view
// under nitro, a shake and a puff of dust on landing; the field of view already widens with the
// nitro in the car's own camera step) and the car kept in the picture in hard turns.
namespace Racer {
class RaceCar;
}

namespace Racer::Scenes {

void AddCameraExtras(RaceCar& car);

}  // namespace Racer::Scenes
