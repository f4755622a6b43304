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

inline constexpr float kTrackTopSpeed = 40;
// The places the Track scene cycles through by seed.
inline const char* const kPlaces[] = {"Meadow", "Desert", "Tundra"};

// Builds the scene for a seed (--seed): it picks the place and seeds the set-up; none: the
// first place and the time seed of the set-up.
void BuildTrack(std::optional<int> seed);

}  // namespace Scenes

}  // namespace Racer
