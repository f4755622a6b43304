// Frame overhead of the component runtime: objects with behaviours, live routines.
#include <benchmark/benchmark.h>

#include "platform/runtime/World.h"

using namespace Platform;

namespace {
struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};
struct Mover : Behaviour {
    void Update() override { transform().localPosition.x += 0.001f; }
    // Copies the x that Update advances, so each object has work in both passes.
    void LateUpdate() override { transform().localPosition.y = transform().localPosition.x; }
};

void BM_Frame2000Objects(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("o");
        go->AddComponent<Spinner>();
        go->AddComponent<Mover>();
    }
    // One untimed step keeps first-frame work out of the figures.
    world.Step(1.0f / 30);
    for (auto _ : state) world.Step(1.0f / 30);
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// The coroutine keeps a reference to n, not a copy, so the int must outlive every resume.
Routine Ticker(int& n) {
    for (;;) {
        ++n;
        co_yield Wait::NextFrame();
    }
}
// At 1/30 s a frame, 0.5 s is about 15 frames, so a sleeper spends most frames waiting.
Routine Sleeper() {
    for (;;) co_yield Wait::Seconds(0.5f);
}

void BM_Frame10000Routines(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    int n = 0;
    auto* host = GameObject::Create("host")->AddComponent<Spinner>();
    // Odd i starts a ticker and even i a sleeper, 5000 of each, all on one host.
    for (int i = 0; i < 10000; ++i) {
        if (i % 2)
            host->StartCoroutine(Ticker(n));
        else
            host->StartCoroutine(Sleeper());
    }
    world.Step(1.0f / 30);
    for (auto _ : state) world.Step(1.0f / 30);
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_Frame10000Routines)->Unit(benchmark::kMicrosecond);
}  // namespace
