#pragma once
// The Track scene's AI: the opponent's car in its own colour, driven by the AI driver against
// the player's car, and the driver the player's car takes when the AI drives both.
namespace Platform {
class Spline;
}

namespace Racer {
class AIDriver;
class RaceCar;
}  // namespace Racer

namespace Racer::Scenes {

// Where the rival stands on the start grid: to the right of the player's car, which stands on
// the centre line (along the track's binormal).
inline constexpr float kRivalGridSide = -3;

// The AI's colliders while it is far behind: they pass through the race cars.
inline constexpr int kGhostLayer = 11;

// An AI driver on the car's object with the race's layers and boost range.
AIDriver* MakeDriver(RaceCar& car);
// A camera rig without a camera: only a car with a rig is rescued when stuck.
void GiveRescueRig(RaceCar& car);
// Ghost colliders pass through the race cars and through each other.
void SetGhostCollisions();

// Built from the template before the track set-up, like the player's.
RaceCar* MakeOpponentCar();
// Beside the player's car on the start line, built from its tiers, racing at once.
void StartOpponentCar(RaceCar& car, RaceCar& player, Platform::Spline& track, float distance);
// The car is driven by an AI driver racing `rival` from now on.
AIDriver* DriveByAI(RaceCar& car, RaceCar& rival, Platform::Spline& track);

}  // namespace Racer::Scenes
