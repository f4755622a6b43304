/*
 * Times how long the car is off the ground and, when it touches down, starts a camera shake and a
 * puff of dust. Update calls Land on the change from airborne to grounded; Land sets the amplitude
 * and the time left, which ShakeOffset turns into the camera's local position until the time runs
 * out.
 */
#include "scenes/Track/LandingEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "world/AutoDestruct.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

void DustPuff(const Vector3& at, float life) {
    GameObject* go = World::Current().CreateObject("Landing Dust");
    go->transform().SetPosition(at);
    go->transform().SetRotation(Math3D::Euler(-90, 0, 0));  // the cone points up
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {2, 5};
    ps->main.startSize = {0.6f, 1.2f};
    ps->main.startColor = {Color(0.75f, 0.7f, 0.6f, 0.55f), Color(0.9f, 0.87f, 0.8f, 0.4f)};
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.gravityModifier = 0.3f;
    ps->emission.rateOverTime = 0;
    // Few and small: see-through particles near the camera cost a software rasteriser dear.
    ps->emission.SetBurst(0, {0, 8});
    ps->shape.angle = 70;
    ps->shape.radius = 1.2f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.endScale = 1.8f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    // The longest particle lives 0.9 s, so a shorter `life` would cut the puff off.
    go->AddComponent<AutoDestruct>()->delay = life;
}

}  // namespace

void LandingEffects::Update() {
    const float dt = Time::deltaTime();
    t_ += dt;
    if (car) {
        const bool grounded = car->grounded();
        if (!grounded) airTime += dt;
        // Just the first grounded frame counts as a landing. The flag starts true, so a car that
        // begins on the road sets nothing off.
        if (grounded && !wasGrounded_) {
            if (airTime >= minAirTime) Land(airTime);
            airTime = 0;
        }
        wasGrounded_ = grounded;
    }
    if (shakeLeft > 0) shakeLeft = std::max(shakeLeft - dt, 0.0f);
    // Written every frame, also without a shake: the zero offset puts the camera back, and a local
    // position set elsewhere is overwritten.
    if (camera) camera->localPosition = ShakeOffset();
}

void LandingEffects::Land(float air) {
    // With the default `maxShake`, a 0.6 s flight gives half of it, 0.175; one of 0.3 s would give
    // a quarter but is held at 0.3 of it, 0.105.
    shake = maxShake * std::clamp(air / 1.2f, 0.3f, 1.0f);
    shakeLeft = shakeFor;
    if (car && car->Motor()) DustPuff(car->Motor()->position() - Vector3(0, 0.4f, 0), dustLife);
}

Vector3 LandingEffects::ShakeOffset() const {
    if (shakeLeft <= 0 || shakeFor <= 0) return Vector3(0);
    const float k = shake * shakeLeft / shakeFor;  // dies away
    return Vector3(std::sin(t_ * 47) * 0.5f, std::sin(t_ * 61 + 1.3f), 0) * k;
}

}  // namespace Racer::Scenes
