// The race scene as the race flow runs it, headless: the whole scene (track, two cars, traffic,
// the countdown, the header, speedometer and boosters) stepped at 1/30 s, and each frame the
// panels' batches built (layout, meshes, batching: all of the interface's drawing that needs no
// GL).
// - BM_RaceSceneFrame: one frame mid-race, from the start of the race on.
// - BM_EndPanelFrame: one frame after a won race, with the end panel up and the lucky wheel
//   swinging (the cars stopped, the subtitle and buttons animating in, the readiness poll).
// - BM_VersusPanelOffscreen/0 and /1: one drawn workshop frame (540x960 offscreen, Mesa
//   llvmpipe; run with LP_NUM_THREADS=2) with the versus panel open, the cars' snapshot
//   cameras off (/0) and on (/1, as the game has them): what the two pictures cost.
// Median and 99th percentile of the frame as counters, and the panel vertices per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/Offscreen.h"
#include "bench/RaceScene.h"
#include "economy/Car.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/UIRenderer.h"
#include "race/management/LuckyWheel.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSelect.h"
#include "race/management/RaceSystem.h"
#include "save/SaveSystem.h"
#include "scenes/Race/RaceScene.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tutorial/Tutorial.h"
#include "world/SceneNames.h"

using namespace Racer;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

using Bench::Percentile;

// The race scene opened as the workshop opens it, at level 2, stepped to the end of the
// countdown.
RaceSystem* OpenRace(Platform::World& world) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::Screen::SetSize(540, 960);
    Platform::Random::InitState(7);
    return RaceBench::OpenRaceScene(world);
}

// Steps one frame and builds the panels' batches, timed together.
double Frame(Platform::World& world, Platform::UI::UIRenderer& ui) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Step(kFrame);
    ui.BuildBatches();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void Finish(benchmark::State& state, std::vector<double>& ms, const Platform::UI::UIRenderer& ui) {
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = Percentile(ms, 50);
        state.counters["p99_ms"] = Percentile(ms, 99);
    }
    state.counters["panel_vertices"] = static_cast<double>(ui.vertexCount());
}

void BM_RaceSceneFrame(benchmark::State& state) {
    std::vector<double> ms;
    Platform::UI::UIRenderer ui;
    {
        Platform::World world;
        RaceSystem* race = OpenRace(world);
        if (!race) {
            state.SkipWithError("the countdown did not start the race");
            return;
        }
        ui.BuildBatches();  // bakes the font atlases outside the timing
        for (auto _ : state) {
            ms.push_back(Frame(world, ui));
            if (!race->racing()) {
                state.SkipWithError("the race ended inside the measured frames");
                break;
            }
        }
    }
    Finish(state, ms, ui);
}
// 20 s of racing: well inside the shortest race.
BENCHMARK(BM_RaceSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_EndPanelFrame(benchmark::State& state) {
    std::vector<double> ms;
    Platform::UI::UIRenderer ui;
    {
        Platform::World world;
        RaceSystem* race = OpenRace(world);
        if (!race) {
            state.SkipWithError("the countdown did not start the race");
            return;
        }
        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        race->FinishRace(true);
        ui.BuildBatches();
        for (auto _ : state) {
            ms.push_back(Frame(world, ui));
            benchmark::DoNotOptimize(race->luckyWheel->multiplier);
        }
    }
    Finish(state, ms, ui);
}
BENCHMARK(BM_EndPanelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_VersusPanelOffscreen(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    auto display = Bench::OpenOffscreen(state, 540, 960);
    if (!display) return;
    Platform::Screen::SetSize(540, 960);
    Platform::Random::InitState(7);
    std::vector<double> ms;
    {
        Platform::World world;
        Platform::RenderSystem renderer(world, display.get());
        Platform::PlayerPrefs::SetInt(SaveSystem::Version, 1);
        Platform::PlayerPrefs::SetInt(Tutorial::stepKey, 8);
        Platform::PlayerPrefs::SetInt(Consent::key, 1);
        Platform::PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
        Scenes::Register(world);
        world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        auto* select = world.FindObjectOfType<RaceSelect>();
        select->Discover();
        for (int i = 0; i < 120 && !select->matching(); ++i) world.Step(kFrame);
        if (!select->matching() || !select->opponent) {
            state.SkipWithError("no opponent was found");
            return;
        }
        const bool on = state.range(0) != 0;
        for (Car* c : {select->car.get(), select->opponent->GetComponent<Car>()})
            if (c && c->snapCam) c->snapCam->SetEnabled(on);
        for (int i = 0; i < 45; ++i) world.Step(kFrame);
        glFinish();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(kFrame);
            glFinish();
            display->Present();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["draw_calls"] = renderer.stats().drawCalls;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = Percentile(ms, 50);
        state.counters["p99_ms"] = Percentile(ms, 99);
    }
}
BENCHMARK(BM_VersusPanelOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
