#pragma once
// The race scene: the track for the player's top speed, the player's car driven by touch and
// the opponent's by the AI driver, the countdown, the header and boosters, the end panel, all
// wired to the race flow.
#include <optional>

namespace Racer::Scenes {

// `seed` fixes the track set-up's draws (development runs); none: the time seed.
void BuildRace(std::optional<int> seed);

}  // namespace Racer::Scenes
