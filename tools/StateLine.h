#pragma once
// --state-every: one JSON line of where the player is, for scripts and the browser test that
// check a game came back as it was left: {"scene":..,"tutorialStep":..,"money":..,
// "tiers":{"engine":..,"wheels":..,"body":..},"saves":..}; tiers are -1 outside the workshop.
#include <string>

namespace Platform {
class World;
}

namespace Racer {

std::string StateLine(Platform::World& world);

}  // namespace Racer
