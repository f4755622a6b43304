#pragma once
// A development scene: sets up a race track for a top speed and a seed, with traffic, and puts
// two race cars on it: the player's, driven by the keys and followed by the chase camera, and an
// AI opponent (or the AI drives both). Not part of the game's flow.
#include <optional>
#include <string>

namespace Platform {
class World;
}

namespace Racer {

class BoosterTracker;
class RaceEnvironment;

namespace Scenes {

// The scenery, ramp and traffic templates the places name, as world resources.
void RegisterTrackTemplates(Platform::World& world);

// What the start-up asks of the Track scene (--seed, --ai-vs-ai).
struct TrackOptions {
    std::optional<int> seed;  // none: the time seed of the set-up
    bool aiVsAi = false;      // the AI drives the player's car too
};
inline constexpr float kTrackTopSpeed = 40;
// Half the road's width: the cars' road, without the rails.
inline constexpr float kRoadHalfWidth = 6;
// The places the Track scene cycles through by seed.
inline const char* const kPlaces[] = {"Meadow", "Desert", "Tundra"};

// The track's objects in the current world (generator, ground, placers with the templates) under
// a race set-up that has not run yet; ghost colliders pass through the race cars.
RaceEnvironment* MakeTrackSet(std::optional<int> seed);

// The nitro cans along the track, once the set-up has laid it out (the set-up does not place
// them): each collected can goes to `tracker`'s stock (none: collected cans count nowhere).
void PlacePickups(RaceEnvironment& env, BoosterTracker* tracker);

// The road's paint and the landmarks along it, once the set-up has laid out the track (the
// headless races go without them). A second call replaces the first's.
void DressTrack(RaceEnvironment& env);

// Builds the scene: the seed picks the place and seeds the set-up.
void BuildTrack(const TrackOptions& options);

}  // namespace Scenes

}  // namespace Racer
