// The CPU of one physics step of two race cars driving a generated track: the whole step
// (the cars' own forces, ground probes and trails, then the rigid-body step and contacts, then
// their frame work) and the cars' own per-step work alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "merge/CarBuilder.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/GroundStrip.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/TrackGenerator.h"
#include "race/simulation/VFXManager.h"
#include "scenes/Track/RaceCarTemplate.h"

using namespace Racer;
using namespace Platform;

namespace {

// Full throttle, steering at the road 20 ahead; back to the start near the end.
class Pilot : public InputManager {
public:
    // Has to be set, along with the car's track, before the world first steps: Update uses both
    // without a check.
    RaceCar* car = nullptr;
    float dx() const override { return steer; }
    float dy() const override { return 0; }
    bool action() const override { return false; }
    bool intent() const override { return true; }
    void Update() override {
        const Spline& s = *car->track;
        // Keeps the car driving however many iterations the benchmark runs. The car is put 0.55
        // above the track point at distance 20 with no speed, and the sample is taken again
        // because the next Update reads its distance.
        if (car->sample.distance > s.Length() - 700) {
            const CurveSample start = s.GetSampleAtDistance(20);
            car->motor->body->SetPosition(start.location + Vector3(0, 0.55f, 0));
            car->motor->body->SetVelocity(Vector3(0));
            car->TakeSample(true);
            return;
        }
        const Vector3 aim = s.GetSampleAtDistance(car->sample.distance + 20).location - car->transform().position();
        const float yaw = std::atan2(car->forward.x, car->forward.z) * Rad2Deg;
        const float want = std::atan2(aim.x, aim.z) * Rad2Deg;
        // Both angles are headings about the vertical axis. The difference is taken the short way
        // round, so from 350 to 10 degrees is +20, not -340. An error of 5 degrees steers at 0.5,
        // and 10 or more at full lock.
        steer = std::clamp(Math3D::DeltaAngle(yaw, want) / 10, -1.0f, 1.0f);
    }
    float steer = 0;
};

// A world with a generated track, its road and two cars already at speed, built in full before any
// timing starts. The order matters: the spline is generated before the road is built on it and the
// cars are placed along it. The world owns the objects; cars holds plain pointers that are valid
// while it lives.
struct Race {
    World world;
    RaceCar* cars[2] = {};
    explicit Race(bool effects) {
        // Keeps console output out of the measured time.
        Log::SetConsole(false);
        // Matches the 0.02 passed to each Step below.
        world.time().fixedDeltaTime = 0.02f;
        auto* go = world.CreateObject("Track");
        auto* spline = go->AddComponent<Spline>();
        auto* generator = go->AddComponent<TrackGenerator>();
        generator->spline = spline;
        // Seeded just before generating, so each run measures the same track and results can be
        // compared.
        Random::InitState(5);
        generator->length = 30;
        generator->curviness = 0.5f;
        generator->steepness = 0.3f;
        generator->Generate();
        auto* roadGo = world.CreateObject("Road");
        roadGo->layer = Scenes::kRoadLayer;
        auto* road = roadGo->AddComponent<GroundStrip>();
        road->spline = spline;
        road->surface = std::make_shared<Surface>();
        road->Build();
        for (int i = 0; i < 2; ++i) {
            Scenes::RaceCarLook look;
            // The cars differ by one tier in the first slot (5 and 6). They start at distances 20
            // and 30, two units to either side of the centre line, so they do not begin in
            // contact.
            look.tiers = {5 + i, 5, 5};
            GameObject* carGo = Scenes::MakeRaceCar(look);
            auto* car = carGo->GetComponent<RaceCar>();
            auto* pilot = carGo->AddComponent<Pilot>();
            pilot->car = car;
            car->input = pilot;
            const CurveSample s = spline->GetSampleAtDistance(20 + 10.0f * i);
            carGo->transform().SetPosition(s.location + s.binormal * (i ? 2.0f : -2.0f) + Vector3(0, 0.55f, 0));
            carGo->transform().SetRotation(Math3D::LookRotation(s.tangent));
            car->track = spline;
            if (!effects) {
                // A headless race draws nothing: no effects, no trail rays.
                world.DestroyImmediate(&car->vfx->gameObject());
                for (auto* t : carGo->GetComponentsInChildren<TrailRenderer>())
                    world.DestroyImmediate(&t->gameObject());
                // Cleared because its object has just been destroyed.
                car->vfx = nullptr;
            }
            carGo->GetComponent<CarBuilder>()->Build(1);
            // Released last, once the track, the pilot and the built parts are in place.
            car->running = true;
            cars[i] = car;
        }
        // 250 steps of 0.02 are five simulated seconds.
        for (int i = 0; i < 250; ++i) world.Step(0.02f);  // up to speed
    }
};

void BM_TwoCarsOneStep(benchmark::State& state) {
    Race race(state.range(0) != 0);
    for (auto _ : state) race.world.Step(0.02f);
    // Reported so that a reader can tell the cars were really driving; a stuck car would make the
    // step's time misleading.
    state.counters["speed0"] = race.cars[0]->Speed;
    state.counters["speed1"] = race.cars[1]->Speed;
}
// Argument: with effects (1) or without (0).
BENCHMARK(BM_TwoCarsOneStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Calls the cars' FixedUpdate directly, without stepping the world. The pilots' Update does not
// run in between, so the steering stays as the warm-up left it.
void BM_TwoCarsOwnStepWork(benchmark::State& state) {
    Race race(state.range(0) != 0);
    for (auto _ : state) {
        race.cars[0]->FixedUpdate();
        race.cars[1]->FixedUpdate();
    }
}
BENCHMARK(BM_TwoCarsOwnStepWork)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
