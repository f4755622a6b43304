#include "race/simulation/RaceKernel.h"

#include <algorithm>
#include <cmath>

#include "merge/CarBuilder.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/Motor.h"
#include "race/simulation/NPC.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "race/simulation/RaceProgress.h"

using namespace Platform;

namespace Racer {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The cars stand side by side on the start line, the first on the left.
constexpr float kGridSide = 2.5f;

void PlaceOnGrid(RaceCar& car, const Spline& track, float distance, int slot, int count) {
    const CurveSample s = track.GetSampleAtDistance(std::clamp(distance, 0.0f, track.Length()));
    const float side = count > 1 ? kGridSide * (1 - 2.0f * static_cast<float>(slot % 2)) : 0;
    car.transform().SetPosition(s.location + s.binormal * side + Vector3(0, 0.55f, 0));
    car.transform().SetRotation(Math3D::LookRotation(s.tangent));
}

// Without a camera, a traffic car counts as seen while a race car is near it.
void Cull(const std::vector<NPC*>& traffic, const std::vector<RaceCar*>& cars, float viewDistance) {
    const float reach = viewDistance * viewDistance;
    for (NPC* npc : traffic) {
        if (!npc->renderer) continue;
        const Vector3 p = npc->transform().position();
        bool seen = false;
        for (const RaceCar* car : cars) {
            const Vector3 d = car->transform().position() - p;
            if (glm::dot(d, d) <= reach) {
                seen = true;
                break;
            }
        }
        npc->renderer->SetVisible(seen);
    }
}

}  // namespace

RaceResult RaceKernel::Run(int seed, const RaceSettings& settings, const RaceKit& kit) {
    RaceResult result;
    World world;
    world.time().fixedDeltaTime = settings.fixedStep;

    RaceEnvironment* env = kit.makeEnvironment(seed);
    env->seedOverride = seed;
    if (!settings.traffic) env->cars = nullptr;

    const int count = std::max(settings.cars, 1);
    std::vector<RaceCar*> cars;
    for (int i = 0; i < count; ++i) cars.push_back(kit.makeCar(i == 0 ? settings.tiers : settings.opponentTiers, i));
    env->vfx.clear();
    for (RaceCar* car : cars) env->vfx.push_back(car->vfx);

    // The race's order: the track for the first car's top speed, then the cars are built.
    env->Setup(static_cast<float>(cars[0]->GetComponent<CarBuilder>()->MaxSpeed(1)));
    Spline* track = env->track->spline.get();
    for (int i = 0; i < count; ++i) {
        RaceCar& car = *cars[static_cast<size_t>(i)];
        PlaceOnGrid(car, *track, settings.startDistance, i, count);
        car.track = track;
        car.GetComponent<CarBuilder>()->Build(i == 0 ? 1 : settings.opponentFactor);
    }

    std::vector<AIDriver*> drivers;
    for (int i = 0; i < count; ++i) {
        RaceCar& car = *cars[static_cast<size_t>(i)];
        AIDriver* driver = kit.makeDriver(car);
        driver->track = track;
        driver->car = &car;
        // Each car's rival: the first car for the others, the second for the first.
        if (count > 1) {
            RaceCar* rival = cars[i == 0 ? 1 : 0];
            driver->opponent = rival;
            auto* progress = car.gameObject().AddComponent<CarProgress>();
            progress->car = rival;
            driver->header = progress;
        }
        car.input = driver;
        car.running = true;
        drivers.push_back(driver);
    }

    std::vector<NPC*> traffic;
    if (env->cars) traffic = env->cars->gameObject().GetComponentsInChildren<NPC>();
    result.trafficCars = static_cast<int>(traffic.size());
    result.length = track->Length() - kFinishBeforeEnd;
    result.cars.resize(static_cast<size_t>(count));

    int finished = 0;
    while (result.time < settings.timeLimit) {
        Cull(traffic, cars, settings.viewDistance);
        world.Step(settings.frameStep);
        ++result.frames;
        result.time = static_cast<float>(result.frames) * settings.frameStep;
        if (settings.observe) settings.observe(result.time, cars);
        for (int i = 0; i < count; ++i) {
            RaceCar& car = *cars[static_cast<size_t>(i)];
            CarResult& r = result.cars[static_cast<size_t>(i)];
            if (!Finite(car.motor->position()) || !Finite(car.motor->velocity())) result.nan = true;
            if (r.time >= 0) continue;
            // As the race's header does: the progress counts 3 units ahead of the sample.
            if (car.sample.distance + 3 < result.length) continue;
            car.TakeSample(true);
            if (car.sample.distance + 3 < result.length) continue;
            r.time = result.time;
            car.running = false;
            ++finished;
            if (result.winner < 0) result.winner = i;
        }
        if (result.nan || finished == count || (finished > 0 && !settings.finishAll)) break;
    }

    for (int i = 0; i < count; ++i) {
        const RaceCar& car = *cars[static_cast<size_t>(i)];
        CarResult& r = result.cars[static_cast<size_t>(i)];
        r.distance = car.sample.distance;
        r.rescues = car.rescues;
        r.jumps = drivers[static_cast<size_t>(i)]->jumps;
        r.topSpeed = car.speed;
    }
    return result;
}

}  // namespace Racer
