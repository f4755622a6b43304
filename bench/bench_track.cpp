// Track spline costs on a generated 60-curve track: projection near the last sample (one
// curve) and over the whole spline, sampling at a distance, and building the ground strips.
#include <benchmark/benchmark.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/spline/SplineStrip.h"
#include "race/simulation/TrackGenerator.h"

using namespace Racer;

using namespace Platform;

namespace {
struct Track {
    World world;
    Spline* spline;
    TrackGenerator* generator;
    Track() {
        Log::SetConsole(false);
        auto* go = world.CreateObject("Track");
        spline = go->AddComponent<Spline>();
        generator = go->AddComponent<TrackGenerator>();
        Random::InitState(42);
        generator->length = 59;  // 61 nodes: 60 curves
        generator->curviness = 0.5f;
        generator->steepness = 0.4f;
        generator->Generate();
        spline->Length();
    }
};

// Points a car might be at: near the track, a little off its centre line.
std::vector<Vector3> Probes(const Spline& s, int n) {
    std::vector<Vector3> out;
    Random::InitState(7);
    for (int i = 0; i < n; ++i) {
        const CurveSample c = s.GetSampleAtDistance(Random::Range(0.f, s.Length()));
        out.push_back(c.location + c.binormal * Random::Range(-5.f, 5.f) + Vector3(0, 0.5f, 0));
    }
    return out;
}

void BM_ProjectNearLastSample(benchmark::State& state) {
    Track t;
    const auto probes = Probes(*t.spline, 256);
    std::vector<CurveSample> last;
    for (auto& p : probes) last.push_back(t.spline->GetProjectionSample(p));
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ & 255;
        benchmark::DoNotOptimize(Spline::GetProjectionSample(*last[k].curve, probes[k] + Vector3(0.3f, 0, 0.4f)));
    }
}
BENCHMARK(BM_ProjectNearLastSample);

void BM_ProjectWholeSpline(benchmark::State& state) {
    Track t;
    const auto probes = Probes(*t.spline, 256);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.spline->GetProjectionSample(probes[i++ & 255]));
}
BENCHMARK(BM_ProjectWholeSpline);

void BM_SampleAtDistance(benchmark::State& state) {
    Track t;
    const float len = t.spline->Length();
    float d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.spline->GetSampleAtDistance(d));
        d += 37.3f;
        if (d > len) d -= len;
    }
}
BENCHMARK(BM_SampleAtDistance);

void BM_BuildGroundStrips(benchmark::State& state) {
    Track t;
    auto* strip = t.world.CreateObject("Ground")->AddComponent<SplineStrip>();
    strip->spline = t.spline;
    for (auto _ : state) {
        strip->Build();
        t.world.Step(0.0f);  // let the previous segments go
    }
    state.counters["curves"] = static_cast<double>(t.spline->curves().size());
}
BENCHMARK(BM_BuildGroundStrips)->Unit(benchmark::kMillisecond);
}  // namespace
