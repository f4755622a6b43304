// The race scene drawn offscreen (Mesa llvmpipe here; run under `taskset -c 0,1` for a weak
// two-core machine) at 1080x1920, mid-race, with the player's car driven by the AI so the
// camera travels along the track past the paint, the land beside the road and the landmarks.
// Wall time from the step to the finished picture: median and 99th percentile as counters, and
// the draw calls of the last frame. The argument takes one piece of the track's dressing away
// (0: everything, 1: no landmarks, 2: no land beside the road, 3: no road paint), to show what
// each piece costs. Skips when no GL context can be made.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/Offscreen.h"
#include "bench/RaceScene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Race/RaceScene.h"
#include "scenes/Track/TrackOpponent.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

using Bench::Percentile;

void BM_RaceTrackFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    auto display = Bench::OpenOffscreen(state, 1080, 1920);
    if (!display) return;
    Platform::Screen::SetSize(1080, 1920);
    Platform::Random::InitState(7);
    std::vector<double> ms;
    int drawCalls = 0;
    {
        Platform::World world;
        Platform::RenderSystem renderer(world, display.get());
        RaceSystem* race = RaceBench::OpenRaceScene(world);
        if (!race || !race->me || race->opponents.empty() || !race->track) {
            state.SkipWithError("the countdown did not start the race");
            return;
        }
        Scenes::DriveByAI(*race->me, *race->opponents[0], *race->track);
        const char* without[] = {nullptr, "Landmarks", "Verge", "Road Markings"};
        if (const char* name = without[std::clamp<int64_t>(state.range(0), 0, 3)])
            if (Platform::GameObject* piece = world.Find(name)) piece->SetActive(false);
        for (int i = 0; i < 60; ++i) world.Step(kFrame);  // up to speed, uploads done
        glFinish();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(kFrame);
            glFinish();
            display->Present();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        drawCalls = renderer.stats().drawCalls;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = Percentile(ms, 50);
        state.counters["p99_ms"] = Percentile(ms, 99);
    }
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_RaceTrackFrame)->ArgName("without")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
