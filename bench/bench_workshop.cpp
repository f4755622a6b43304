// The workshop (the Merge scene) as a player sees it, with the scripted player playing:
// - BM_MergeFrameOffscreen: one frame at 1080x1920 offscreen (Mesa llvmpipe; run with
//   LP_NUM_THREADS=2), wall time from the step to the finished picture; median and 99th
//   percentile as counters.
// - BM_MergeFrameWithRewardOffscreen: the same frame while a reward arrives every 3 s (its
//   coins in flight, the counter counting it in, the floating amount): the feedback's cost is
//   its time against BM_MergeFrameOffscreen's.
// - BM_WorkshopFrameHeadless: CPU of one headless frame of a session in play.
// - BM_StartToFirstFrame: from an empty world to the first stepped frame of the workshop, with
//   the game's start-up (persistent root, loader, scene build, restore).
// - BM_SaveWorkshop: one save of the whole workshop state (the seven records into the store).
// Peak resident memory of the process is reported as the counter peak_rss_mb on every one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench/Offscreen.h"
#include "economy/Wallet.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "tools/AutoPlayer.h"
#include "tutorial/Tutorial.h"

using namespace Racer;

namespace {

using Bench::Percentile;

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The game's start-up into the workshop with a scripted player.
void StartGame(Platform::World& world) {
    Platform::Random::InitState(1);
    Scenes::Start(world, Scenes::Boot{});
    Platform::GameObject* go = world.CreateObject("Scripted Player");
    world.DontDestroyOnLoad(*go);
    go->AddComponent<AutoPlayer>();
}

void Finish(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = Percentile(ms, 50);
        state.counters["p99_ms"] = Percentile(ms, 99);
        state.counters["max_ms"] = ms.back();
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
}

// Frames of the workshop at 1080x1920 offscreen; `each(frame)` runs before every timed frame.
void MergeFrames(benchmark::State& state, const std::function<void(int)>& each) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    auto display = Bench::OpenOffscreen(state, 1080, 1920);
    if (!display) return;
    Platform::Screen::SetSize(1080, 1920);
    std::vector<double> ms;
    {
        Platform::World world;
        Platform::RenderSystem renderer(world, display.get());
        StartGame(world);
        // Past the tutorial's first steps, with parts on the car and blueprints on the grid.
        for (int i = 0; i < 600; ++i) world.Step(1.0f / 30);
        glFinish();
        int frame = 0;
        for (auto _ : state) {
            if (each) each(frame++);
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 30);
            glFinish();
            display->Present();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["draw_calls"] = renderer.stats().drawCalls;
    }
    Finish(state, ms);
}

void BM_MergeFrameOffscreen(benchmark::State& state) {
    MergeFrames(state, nullptr);
}
BENCHMARK(BM_MergeFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_MergeFrameWithRewardOffscreen(benchmark::State& state) {
    MergeFrames(state, [](int frame) {
        if (frame % 90 != 0 || !Wallet::Existing()) return;
        Wallet::Deposit(500);
        Wallet::DisplayAmount(500);
        Wallet::ShowReward(500);
    });
}
BENCHMARK(BM_MergeFrameWithRewardOffscreen)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WorkshopFrameHeadless(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::Screen::SetSize(540, 960);
    std::vector<double> ms;
    {
        Platform::World world;
        StartGame(world);
        for (int i = 0; i < 300; ++i) world.Step(1.0f / 30);
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 30);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    Finish(state, ms);
}
BENCHMARK(BM_WorkshopFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_StartToFirstFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::Screen::SetSize(540, 960);
    std::vector<double> ms;
    for (auto _ : state) {
        Platform::PlayerPrefs::Use(nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        {
            Platform::World world;
            StartGame(world);
            world.Step(1.0f / 30);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    Finish(state, ms);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveWorkshop(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::PlayerPrefs::Use(nullptr);
    Platform::Screen::SetSize(540, 960);
    std::vector<double> ms;
    {
        Platform::World world;
        StartGame(world);
        for (int i = 0; i < 900; ++i) world.Step(1.0f / 30);
        if (!Tutorial::Introduced()) {
            state.SkipWithError("the session did not pass the first tutorial chapter; nothing would be saved");
            return;
        }
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            SaveSystem::Save();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    Finish(state, ms);
}
BENCHMARK(BM_SaveWorkshop)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
