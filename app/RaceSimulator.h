#pragma once
// The headless race simulator: N full races on the race kernel, the player's car and the
// opponent's both driven by the AI with the tiers the level's formulas give, spread over J
// worker threads, each race in its own world. Prints one JSON line per race in seed order and
// a summary line; what a designer balances the game with (scripts/balance-report).
#include <iosfwd>
#include <string>

namespace App {

struct SimulationSettings {
    int races = 0;
    int seed = 1;  // race i runs with seed + i
    int jobs = 1;
    int level = 1;
    std::string assetDir;  // empty: the default asset folder
};

// 0 when every race ended without a non-finite value, 1 otherwise.
int SimulateRaces(const SimulationSettings& settings, std::ostream& out);

}  // namespace App
