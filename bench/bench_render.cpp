// The gallery scene at 1080x1920 offscreen (Mesa llvmpipe here): time per frame, with the
// median and the 99th percentile reported. Skips when no GL context can be made.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "scenes/GalleryScene.h"

namespace {

void BM_GalleryFrame(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Engine::Random::InitState(1);
    Engine::Display::Settings ds;
    ds.mode = Engine::Display::Mode::Offscreen;
    ds.width = static_cast<int>(state.range(0));
    ds.height = static_cast<int>(state.range(1));
    std::string why;
    auto display = Engine::Display::Open(ds, &why);
    if (!display) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    Engine::World world;
    Engine::RenderSystem renderer(world, display.get());
    world.AddScene("Gallery", Scenes::BuildGallery);
    world.LoadSceneNow(0);
    for (int i = 0; i < 5; ++i) {  // uploads and shader compiles out of the way
        world.Step(1.0f / 30);
        glFinish();
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0f / 30);
        glFinish();  // count the GPU (CPU rasteriser) work, not just its queueing
        if (state.range(2)) display->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["draw_calls"] = renderer.stats().drawCalls;
    }
}
BENCHMARK(BM_GalleryFrame)->Args({1080, 1920, 1})->Args({1080, 1920, 0})->Args({540, 960, 1})->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
