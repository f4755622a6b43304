#include "race/simulation/RaceKernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "merge/CarBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/spline/SplineStrip.h"
#include "race/management/CanTally.h"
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

// Without a camera, a traffic car counts as seen where the chase camera of the first car (the
// player's place) would see it: ahead of the car within the view distance, or just behind it,
// where the camera stands.
constexpr float kCameraBehind = 15;

void Cull(const std::vector<Ref<NPC>>& traffic, const RaceCar& viewer, float viewDistance) {
    const Vector3 eye = viewer.transform().position();
    const Vector3 ahead = viewer.transform().forward();
    for (const Ref<NPC>& npc : traffic) {
        if (!npc || !npc->renderer) continue;
        const Vector3 d = npc->transform().position() - eye;
        const float along = glm::dot(d, ahead);
        npc->renderer->SetVisible(along > -kCameraBehind && glm::dot(d, d) <= viewDistance * viewDistance);
    }
}

}  // namespace

RaceRun::RaceRun(int seed, const RaceSettings& settings, const RaceKit& kit)
    : settings_(settings), world_(std::make_unique<World>()) {
    world_->time().fixedDeltaTime = settings.fixedStep;

    RaceEnvironment* env = kit.makeEnvironment(seed);
    env->seedOverride = seed;
    if (!settings.traffic) env->cars = nullptr;

    const int count = std::max(settings.cars, 1);
    for (int i = 0; i < count; ++i) cars_.push_back(kit.makeCar(i == 0 ? settings.tiers : settings.opponentTiers, i));
    env->vfx.clear();
    for (RaceCar* car : cars_) env->vfx.push_back(car->vfx);

    // The race's order: the track for the first car's top speed, then the cars are built.
    env->Setup(static_cast<float>(cars_[0]->GetComponent<CarBuilder>()->MaxSpeed(1)));
    if (kit.placePickups) kit.placePickups(*env);
    Spline* track = env->track->spline.get();
    for (int i = 0; i < count; ++i) {
        RaceCar& car = *cars_[static_cast<size_t>(i)];
        PlaceOnGrid(car, *track, settings.startDistance, i, count);
        car.track = track;
        car.GetComponent<CarBuilder>()->Build(i == 0 ? 1 : settings.opponentFactor);
        // Nothing is drawn: the car drives without its effect manager (smoke, trails, sparks and
        // their wheel rays), and the rest of its effects (the exhaust) stay still; an emit into a
        // still system stops at its cap.
        car.vfx = nullptr;
        tallies_.push_back(car.motor->gameObject().AddComponent<CanTally>());
        for (auto* ps : car.gameObject().GetComponentsInChildren<ParticleSystem>()) ps->SetEnabled(false);
        for (auto* trail : car.gameObject().GetComponentsInChildren<TrailRenderer>()) trail->SetEnabled(false);
    }

    for (int i = 0; i < count; ++i) {
        RaceCar& car = *cars_[static_cast<size_t>(i)];
        AIDriver* driver = kit.makeDriver(car);
        driver->track = track;
        driver->car = &car;
        // Each car's rival: the first car for the others, the second for the first.
        if (count > 1) {
            RaceCar* rival = cars_[i == 0 ? 1 : 0];
            driver->opponent = rival;
            auto* progress = car.gameObject().AddComponent<CarProgress>();
            progress->car = rival;
            driver->header = progress;
        }
        car.input = driver;
        car.running = true;
        drivers_.push_back(driver);
    }

    // Every strip and collider is ready before the first step (strips otherwise build when they
    // start, after the first frame's physics steps), and the cost counts as set-up.
    for (SplineStrip* strip : world_->FindObjectsOfType<SplineStrip>()) strip->BuildIfChanged();
    Physics::SyncTransforms();

    if (env->cars)
        for (NPC* npc : env->cars->gameObject().GetComponentsInChildren<NPC>()) traffic_.emplace_back(npc);
    if (env->pickups) {
        Transform& parent = env->pickups->transform();
        pickupParent_ = &env->pickups->gameObject();
        for (int i = 0; i < parent.childCount(); ++i) pickups_.emplace_back(&parent.GetChild(i)->gameObject());
        CullPickups();
    }
    result_.trafficCars = static_cast<int>(traffic_.size());
    result_.length = track->Length() - RaceKernel::kFinishBeforeEnd;
    result_.cars.resize(static_cast<size_t>(count));
}

RaceRun::~RaceRun() = default;

void RaceRun::CullPickups() {
    const float reach2 = settings_.pickupReach * settings_.pickupReach;
    for (const Ref<GameObject>& p : pickups_) {
        GameObject* can = p.get();
        // Gone, or taken by a car (it then rides on it until it is destroyed): left alone.
        if (!can || !pickupParent_ || can->transform().parent() != &pickupParent_->transform()) continue;
        const Vector3 at = can->transform().position();
        bool near = false;
        for (const RaceCar* car : cars_) {
            const Vector3 d = car->transform().position() - at;
            near = near || glm::dot(d, d) <= reach2;
        }
        if (can->activeSelf() != near) can->SetActive(near);
    }
}

void RaceRun::Frame() {
    if (done_) return;
    Cull(traffic_, *cars_.front(), settings_.viewDistance);
    CullPickups();
    world_->Step(settings_.frameStep);
    ++result_.frames;
    result_.time = static_cast<float>(result_.frames) * settings_.frameStep;
    if (settings_.observe) settings_.observe(result_.time, cars_);
    const int count = static_cast<int>(cars_.size());
    const bool undecided = result_.winner < 0;
    float bestDistance = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        RaceCar& car = *cars_[static_cast<size_t>(i)];
        CarResult& r = result_.cars[static_cast<size_t>(i)];
        if (!Finite(car.motor->position()) || !Finite(car.motor->velocity())) result_.nan = true;
        if (r.time >= 0) continue;
        // As the race's header does: the progress counts 3 units ahead of the sample.
        if (car.sample.distance + 3 < result_.length) continue;
        car.TakeSample(true);
        if (car.sample.distance + 3 < result_.length) continue;
        r.time = result_.time;
        car.running = false;
        ++finished_;
        // Cars that cross in the same frame: the one further along won, as the race's header
        // compares progress, whatever their order in the list.
        if (undecided && car.sample.distance > bestDistance) {
            bestDistance = car.sample.distance;
            result_.winner = i;
        }
    }
    done_ = result_.nan || finished_ == count || (finished_ > 0 && !settings_.finishAll) ||
            result_.time >= settings_.timeLimit;
}

RaceResult RaceRun::result() const {
    RaceResult r = result_;
    for (size_t i = 0; i < cars_.size(); ++i) {
        const RaceCar& car = *cars_[i];
        CarResult& c = r.cars[i];
        c.distance = car.sample.distance;
        c.rescues = car.rescues;
        c.jumps = drivers_[i]->jumps;
        c.topSpeed = car.speed;
        c.cans = tallies_[i]->count();
    }
    return r;
}

RaceResult RaceKernel::Run(int seed, const RaceSettings& settings, const RaceKit& kit) {
    RaceRun run(seed, settings, kit);
    while (!run.done()) run.Frame();
    return run.result();
}

}  // namespace Racer
