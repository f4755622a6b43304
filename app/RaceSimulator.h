#pragma once
// The headless race simulator (--simulate-races): whole races on the race kernel, both cars
// driven by the AI, each race in its own world, spread over worker threads. A designer's
// balancing tool: one JSON line per race, in seed order, then a summary line.
//
// Race i (from 0) has the seed `seed` + i and the level levelLow + i mod (levelHigh - levelLow
// + 1). A level decides the race as the game does: the opponent's tiers are PowerPerLevel(level)
// built at 0.92 of its top speed on level 1, and the place is the one a player reaches at that
// level from a new game (five levels a stage, the places in their cycle). The player's car is
// given the same tiers: the car a player who keeps up with the opponents' curve brings.
#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "race/simulation/RaceKernel.h"

namespace App {

struct SimulationConfig {
    int races = 0;
    int seed = 1;
    int jobs = 1;
    int levelLow = 1;
    int levelHigh = 1;
    std::string assetDir;  // empty: the default asset folder
};

struct SimulatedRace {
    int seed = 0;
    int level = 1;
    Racer::RaceResult result;
};

// The level and the place name of race `index`.
int LevelOf(const SimulationConfig& config, int index);
const char* PlaceOf(int level);
// The race settings of a level.
Racer::RaceSettings SettingsFor(int level);
// The Track scene's kit with the level's place; `assetDir` empty: the default asset folder.
Racer::RaceKit KitFor(int level, const std::string& assetDir = {});

// One race of the simulator, on the calling thread: the thread's generator seeded with the
// race's seed, then the race of that level run to its end. `observe` (may be empty) sees every
// frame, as RaceSettings::observe does.
SimulatedRace SimulateRace(int seed, int level, const std::string& assetDir = {},
                           const std::function<void(float, const std::vector<Racer::RaceCar*>&)>& observe = {});

// Runs the races on config.jobs threads. `onRace` is called on the calling thread for each race
// in seed order, as soon as it and every race before it have ended.
std::vector<SimulatedRace> SimulateRaces(const SimulationConfig& config,
                                         const std::function<void(const SimulatedRace&)>& onRace = {});

// {"seed": 1, "level": 1, "place": 1, "winner": "player", "times": [61.233, 63.1], "rescues": 0,
//  "nan": false}; "winner" is "none" (place 0) when no car finished within the time limit.
std::string RaceLine(const SimulatedRace& race);
// {"races": …, "wins": …, "mean_race_time": …, "car_seconds_per_second": …, …}
std::string SummaryLine(const std::vector<SimulatedRace>& races, double wallSeconds, int jobs);

// The command: every race line and the summary on `out`; warnings and errors of the races on
// `err`. 0 when every race ended with a winner and no value went bad, else 1.
int RunSimulation(const SimulationConfig& config, std::ostream& out, std::ostream& err);

}  // namespace App
