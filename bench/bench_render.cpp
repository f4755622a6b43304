// The gallery scene offscreen (Mesa llvmpipe here): wall time per frame, from the step to the
// finished picture, with the median and the 99th percentile of the frame times as counters
// ("Time" is their mean). Arguments: width, height, present (1: swap after each frame), graded
// (1: a colour grading that changes the picture, so the intermediate picture and the full-screen
// grading pass are measured too), scale (render scale in percent; 0: the automatic choice, 100:
// full size as before there was one). Skips when no GL context can be made.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/Offscreen.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "scenes/Gallery/GalleryScene.h"

using namespace Racer;

namespace {

using Bench::Percentile;

void BM_GalleryFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::Random::InitState(1);
    Platform::Display::Settings ds;
    ds.mode = Platform::Display::Mode::Offscreen;
    ds.width = static_cast<int>(state.range(0));
    ds.height = static_cast<int>(state.range(1));
    const bool present = state.range(2) != 0;
    std::string why;
    auto display = Platform::Display::Open(ds, &why);
    if (!display) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    Platform::World world;
    Platform::RenderSystem renderer(world, display.get());
    world.AddScene("Gallery", Scenes::BuildGallery);
    world.LoadSceneNow(0);
    if (state.range(3)) Platform::Shader::SetGlobalFloat("_Saturation", 0.8f);
    Platform::QualitySettings::renderScale = static_cast<float>(state.range(4)) / 100.0f;
    for (int i = 0; i < 5; ++i) {  // uploads and shader compiles out of the way
        world.Step(1.0f / 30);
        glFinish();
    }
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0f / 30);
        glFinish();  // count the GPU (CPU rasteriser) work, not just its queueing
        if (present) display->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = Percentile(ms, 50);
        state.counters["p99_ms"] = Percentile(ms, 99);
        state.counters["max_ms"] = ms.back();
        state.counters["draw_calls"] = renderer.stats().drawCalls;
    }
    state.counters["scene_w"] = renderer.stats().sceneWidth;
}
BENCHMARK(BM_GalleryFrame)
    ->ArgNames({"w", "h", "present", "graded", "scale"})
    ->Args({1080, 1920, 1, 0, 100})
    ->Args({1080, 1920, 0, 0, 100})
    ->Args({1080, 1920, 1, 1, 100})
    ->Args({540, 960, 1, 0, 100})
    ->Args({1080, 1920, 1, 0, 0})
    ->Args({1080, 1920, 1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

}  // namespace
