#pragma once
// A race without a window: a track for a seed, AI-driven cars on it, stepped at the game's
// frame and physics steps as fast as the machine allows until a car reaches the finish (or a
// time limit). Each run makes and tears down its own world, so runs repeat exactly and do not
// share scene state.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Ref.h"

namespace Platform {
class GameObject;
class World;
}  // namespace Platform

namespace Racer {

class AIDriver;
class CanTally;
class NPC;
class RaceCar;
class RaceEnvironment;

// What a run is made of; the scenes supply the templates.
struct RaceKit {
    // The track's objects in the current world (generator, ground strips, placers with their
    // templates) under a race set-up that has not run yet, for the run's seed.
    std::function<RaceEnvironment*(int seed)> makeEnvironment;
    // An inert race car of the given tiers (engine, wheels, body) with a car builder; `slot`
    // numbers the cars from 0 (the player's place) for their colours.
    std::function<RaceCar*(const std::array<int, 3>& tiers, int slot)> makeCar;
    // The driver for a car, with the scene's layers and boost range set.
    std::function<AIDriver*(RaceCar& car)> makeDriver;
    // The nitro cans along the laid-out track, as the race scene places them after the set-up;
    // none: a race without cans.
    std::function<void(RaceEnvironment& env)> placePickups;
};

struct RaceSettings {
    std::array<int, 3> tiers{5, 5, 5};          // the first car's (the player's place)
    std::array<int, 3> opponentTiers{5, 5, 5};  // the second car's
    int cars = 2;                               // 1: an AI car alone on the track
    bool traffic = true;
    float opponentFactor = 1;  // the second car's top-speed factor (0.92 on the first level)
    float timeLimit = 300;     // game seconds
    float frameStep = 1.0f / 30;
    float fixedStep = 0.02f;
    // Traffic counts as on screen within this distance ahead of the first car (there is no
    // camera; the first car stands where the player's would).
    float viewDistance = 120;
    // A nitro can is in the physics world only while a car is within this distance of it:
    // beyond the longest look-ahead ray of a driver (a straight line, which may cross a bend
    // of the track to a can far along it), so the drivers and the triggers meet the same cans
    // as with all of them in, at no cost for the far ones.
    float pickupReach = 200;
    bool finishAll = false;  // go on until every car has finished (or the limit)
    float startDistance = 20;
    // Called after every frame with the game time and the cars (for tests and tools).
    std::function<void(float time, const std::vector<RaceCar*>& cars)> observe;
};

struct CarResult {
    float time = -1;     // game seconds to the finish; -1: did not finish
    float distance = 0;  // along the track at the end
    int rescues = 0;
    int jumps = 0;  // catch-up jumps of its driver
    float topSpeed = 0;
    // Nitro cans whose trigger the car drove through, each once. The first car (named as the
    // player's) collects them, so a can it took is gone for the other; the others pass through.
    int cans = 0;
    friend bool operator==(const CarResult&, const CarResult&) = default;
};

struct RaceResult {
    int winner = -1;  // index of the first car to finish; -1: none within the limit
    std::vector<CarResult> cars;
    float time = 0;  // game seconds simulated
    int frames = 0;
    float length = 0;  // the racing distance: track length - 400
    int trafficCars = 0;
    bool nan = false;  // a car's position or velocity was not a number
    friend bool operator==(const RaceResult&, const RaceResult&) = default;
};

// One race in its own world, stepped frame by frame. The world is the current one from the
// run's construction to its end, so runs nest like worlds do: only the innermost is stepped.
class RaceRun {
public:
    RaceRun(int seed, const RaceSettings& settings, const RaceKit& kit);
    ~RaceRun();
    RaceRun(const RaceRun&) = delete;
    RaceRun& operator=(const RaceRun&) = delete;

    // One frame of the game: its physics steps, the drivers, traffic; then the finish check.
    void Frame();
    // A car has finished (all of them with finishAll), the time is up, or a value went bad.
    bool done() const { return done_; }
    // So far; complete once done.
    RaceResult result() const;
    const std::vector<RaceCar*>& cars() const { return cars_; }
    Platform::World& world() { return *world_; }

private:
    RaceSettings settings_;
    std::unique_ptr<Platform::World> world_;
    std::vector<RaceCar*> cars_;
    std::vector<AIDriver*> drivers_;
    std::vector<CanTally*> tallies_;
    // Held by reference: a traffic car knocked off the road is removed during the race.
    std::vector<Platform::Ref<NPC>> traffic_;
    // The cans along the track, each active only near a car.
    std::vector<Platform::Ref<Platform::GameObject>> pickups_;
    Platform::Ref<Platform::GameObject> pickupParent_;
    void CullPickups();
    RaceResult result_;
    int finished_ = 0;
    bool done_ = false;
};

namespace RaceKernel {

// The race is decided this far before the end of the track.
inline constexpr float kFinishBeforeEnd = 400;

// Runs the race to its end.
RaceResult Run(int seed, const RaceSettings& settings, const RaceKit& kit);

}  // namespace RaceKernel

}  // namespace Racer
