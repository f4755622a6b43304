#pragma once
// A development scene: sets up a race track for a top speed and a seed and puts a race car on
// it, driven by the keys and followed by the chase camera. Not part of the game's flow.
#include <optional>
#include <string>

namespace Platform {
class World;
}

namespace Racer {

namespace Scenes {

// The scenery, ramp and traffic templates the places name, as world resources.
void RegisterTrackTemplates(Platform::World& world);

// The seed of the next Track scene (--seed); none: the time seed of the set-up.
std::optional<int>& TrackSeed();
inline constexpr float kTrackTopSpeed = 40;
// The places the Track scene cycles through by seed.
inline const char* const kPlaces[] = {"Meadow", "Desert", "Tundra"};

void BuildTrack();

}  // namespace Scenes

}  // namespace Racer
