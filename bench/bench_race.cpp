// Headless races on the Track scene's templates: two AI cars with traffic, run to the finish
// (simulated car-seconds per second of stepping, on the one thread), the set-up of a race, the
// cost of one race frame mid-race (two cars, their drivers, traffic, physics) and of the
// drivers' look-ahead alone (their ray fans and blocked checks). Seeds cycle so the figures
// average over several tracks. BM_LevelRaceToFinish runs the simulator's races of a level (its
// place, tiers and finish rule, the generator seeded per race), set-up left out.
#include <benchmark/benchmark.h>

#include "app/RaceSimulator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceKernel.h"
#include "scenes/Track/TrackKit.h"

using namespace Racer;

namespace {

constexpr int kSeeds = 8;

void BM_RaceToFinish(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    const RaceKit kit = Scenes::TrackKit();
    RaceSettings settings;
    settings.cars = static_cast<int>(state.range(0));
    settings.traffic = state.range(1) != 0;
    double carSeconds = 0;
    int seed = 0;
    for (auto _ : state) {
        // The set-up (track, ground, placement, cars) is measured on its own below.
        state.PauseTiming();
        auto run = std::make_unique<RaceRun>(1 + seed++ % kSeeds, settings, kit);
        state.ResumeTiming();
        while (!run->done()) run->Frame();
        const RaceResult r = run->result();
        carSeconds += static_cast<double>(r.time) * settings.cars;
        benchmark::DoNotOptimize(r.winner);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["car_s_per_s"] = benchmark::Counter(carSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceToFinish)->Args({2, 1})->Args({2, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);

// The simulator's races of one level (seeds 1..8), stepped to the end.
void BM_LevelRaceToFinish(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    const int level = static_cast<int>(state.range(0));
    const RaceKit kit = App::KitFor(level);
    const RaceSettings settings = App::SettingsFor(level);
    double carSeconds = 0;
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int s = 1 + seed++ % kSeeds;
        Platform::Random::InitState(s);
        auto run = std::make_unique<RaceRun>(s, settings, kit);
        state.ResumeTiming();
        while (!run->done()) run->Frame();
        const RaceResult r = run->result();
        carSeconds += static_cast<double>(r.time) * static_cast<double>(r.cars.size());
        benchmark::DoNotOptimize(r.winner);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["car_s_per_s"] = benchmark::Counter(carSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelRaceToFinish)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Setting a race up and tearing it down: the track, its ground and props, traffic, two cars.
void BM_RaceSetup(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    const RaceKit kit = Scenes::TrackKit();
    const RaceSettings settings;
    int seed = 0;
    for (auto _ : state) {
        RaceRun run(1 + seed++ % kSeeds, settings, kit);
        benchmark::DoNotOptimize(run.cars().size());
    }
}
BENCHMARK(BM_RaceSetup)->Unit(benchmark::kMillisecond);

// One frame of 1/30 s (one or two physics steps of 0.02 s), from 3 s after the start on.
void BM_RaceFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    const RaceKit kit = Scenes::TrackKit();
    RaceSettings settings;
    int seed = 0;
    auto run = std::make_unique<RaceRun>(1 + seed++ % kSeeds, settings, kit);
    for (int i = 0; i < 90; ++i) run->Frame();
    for (auto _ : state) {
        if (run->done()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<RaceRun>(1 + seed++ % kSeeds, settings, kit);
            for (int i = 0; i < 90; ++i) run->Frame();
            state.ResumeTiming();
        }
        run->Frame();
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// Both drivers' look-ahead once, 3 s into a race, the world standing still in between: a fan of
// rays along the track against the traffic layer, and the blocked checks where a lane scores.
void BM_DriverLookAhead(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    const RaceKit kit = Scenes::TrackKit();
    const RaceSettings settings;
    RaceRun run(static_cast<int>(state.range(0)), settings, kit);
    for (int i = 0; i < 90; ++i) run.Frame();
    std::vector<AIDriver*> drivers;
    for (RaceCar* car : run.cars())
        if (auto* driver = dynamic_cast<AIDriver*>(car->input.get())) drivers.push_back(driver);
    for (auto _ : state)
        for (AIDriver* driver : drivers) driver->AvoidObstacles(settings.frameStep);
}
BENCHMARK(BM_DriverLookAhead)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
