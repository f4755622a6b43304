// Headless races on the Track scene's templates: two AI cars with traffic, run to the finish
// (simulated car-seconds per wall second), and the cost of one race frame mid-race (two cars,
// their drivers, traffic, physics). Seeds cycle so the figures average over several tracks.
#include <benchmark/benchmark.h>

#include "platform/runtime/Log.h"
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
        const RaceResult r = RaceKernel::Run(1 + seed++ % kSeeds, settings, kit);
        carSeconds += static_cast<double>(r.time) * settings.cars;
        benchmark::DoNotOptimize(r.winner);
    }
    state.counters["car_s_per_s"] = benchmark::Counter(carSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceToFinish)->Args({2, 1})->Args({2, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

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

}  // namespace
