// Per-frame cost of the value animation: 5,000 concurrent transform tweens stepped by the
// World's animation phase. The budget is 1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {
constexpr int kTweens = 5000;

enum class Kind { Move, LocalMove, PunchScale };

void Frames(benchmark::State& state, Kind kind) {
    Log::SetConsole(false);
    Random::InitState(1);
    World world;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = GameObject::Create("o")->transform();
        const Vector3 to(Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 5.0f), Random::Range(-10.0f, 10.0f));
        // Endless loops keep every tween running however many frames the benchmark takes.
        switch (kind) {
            case Kind::Move:
                Tweens::Move(t, to, 2.0f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::LocalMove:
                Tweens::LocalMove(t, to, 2.0f).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::PunchScale:
                Tweens::PunchScale(t, 0.25f, 2.0f, 10, 1).SetLoops(-1);
                break;
        }
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = Tweens::ActiveCount();
}

void BM_TweenFrame_Move(benchmark::State& s) {
    Frames(s, Kind::Move);
}
void BM_TweenFrame_LocalMove(benchmark::State& s) {
    Frames(s, Kind::LocalMove);
}
void BM_TweenFrame_PunchScale(benchmark::State& s) {
    Frames(s, Kind::PunchScale);
}

// Making 5,000 tweens and running them to their end, as a burst of UI animation would.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    std::vector<Transform*> ts;
    for (int i = 0; i < kTweens; ++i) ts.push_back(&GameObject::Create("o")->transform());
    for (auto _ : state) {
        for (Transform* t : ts) Tweens::LocalMove(*t, Vector3(1, 2, 3), 0.0f);
        world.Step(1.0f / 60);
    }
}
}  // namespace

BENCHMARK(BM_TweenFrame_Move)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrame_LocalMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFrame_PunchScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenCreateAndFinish)->Unit(benchmark::kMicrosecond);
