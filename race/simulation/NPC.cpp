/*
 * Drives a traffic car along a spline in one of two lanes. LateUpdate works out where the car is,
 * whether it touches ground and how fast it should go, and leaves that in sample, grounded and
 * _speed; FixedUpdate steers and pushes the body from them. Setup must come first, as it supplies
 * the track, lane offset and cruising speed. Both updates pause while the renderer is absent or
 * not visible.
 */
#include "race/simulation/NPC.h"

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/TouchInfo.h"
#include "utility/random/Randomly.h"

using namespace Platform;
using Racer::Utility::Random::Randomly;
using Racer::Utility::Scheduling::For;
using Racer::Utility::Scheduling::TimedBool;

namespace Racer {

namespace {
// The engine's Lerp of rotations: along the shorter way, normalised.
Quaternion Nlerp(Quaternion a, const Quaternion& b, float t) {
    t = CarMath::Clamp01(t);
    // q and -q are the same rotation; flipping the sign keeps the blend on the shorter arc.
    if (glm::dot(a, b) < 0) a = -a;
    const Quaternion q = a * (1 - t) + b * t;
    const float len = glm::length(q);
    return len > 0 ? q / len : b;
}
}  // namespace

// Points left: tangent (0, 0, 1) and up (0, 1, 0) give (-1, 0, 0), so a positive offset is the
// left lane.
Vector3 NPC::Sideways(const CurveSample& s) {
    return glm::cross(s.tangent, s.up);
}

// A hit cuts the speed harder the nearer it is: at h 0.3 the factor is 0.2 / 0.4, halving it, and
// at 0.1 or less the speed drops to 0. With a clear road each call closes a tenth of the gap to
// cruise, or to 0 when stopped or airborne.
float NPC::Sensed(float wanted, float cruise, bool hit, float h, bool isRunning, bool isGrounded) {
    if (hit) return CarMath::Lerp(wanted, 0, CarMath::Clamp01(0.2f / (h + 0.1f)));
    return CarMath::Lerp(wanted, isRunning && isGrounded ? cruise : 0, 0.1f);
}

Vector3 NPC::TrackPosition() const {
    return track ? track->transform().position() : Vector3(0);
}

bool NPC::isVisible() const {
    return renderer && renderer->isVisible();
}

void NPC::Setup(Spline& spline, float cruise) {
    const float s = static_cast<float>(Randomly::sign());
    track = &spline;
    offset = kLane * s;
    // The left lane (+) runs on average 7 faster than the right.
    speed = cruise + 3.5f * s + Randomly::bias();
    if (body) body->SetMass(10);
    // Needs track and offset, both set above.
    InitDist();
    running = true;
    defaultOpts = Utility::Experimental::Physics::CastOptions(10, avoid, QueryTriggerInteraction::Ignore, false);
    shouldSample = For(false, 0.1f + Randomly::probability() / 5);
}

void NPC::InitDist() {
    if (!track) return;
    const CurveSample s = track->GetProjectionSample(transform().position() - TrackPosition());
    sample = s;
    curve = s.curve;
    anchor = s.location + Vector3(0, 0.5f, 0);
    const Vector3 p = anchor + Sideways(s) * offset;
    transform().SetPosition(p);
    if (body) body->SetPosition(p);
}

void NPC::AddForceAtPosition(const Vector3& force, const Vector3& /*position*/, ForceMode mode) {
    if (!body) return;
    const float sign = static_cast<float>(Randomly::sign());
    const float k = sign * Randomly::Between(1.0f, 2.0f);
    body->AddForce(force + k * (body->rotation() * Vector3(1, 0, 0)), mode);
}

void NPC::Stop() {
    running = false;
    // Sampling stays due while stopped, so the car finds its place again at once.
    shouldSample = TimedBool(true);
    restart_ = Utility::Scheduling::Schedule(this, [this] { running = true; });
    restart_.After(1);
}

void NPC::FixedUpdate() {
    if (!isVisible() || !body) return;
    if (!running) {
        // LateUpdate does not sense while stopped, so _speed keeps its value. A car already slower
        // than 0.1 runs again on the next visible step; others wait for the task set in Stop.
        if (_speed < 0.1f) running = true;
        return;
    }
    const CurveSample& s = sample;
    // The aim point lies further ahead at speed: 23 units along the tangent at _speed 20.
    anchor = s.location + Sideways(s) * offset + s.tangent * (_speed + 3);

    const Quaternion rotation = body->rotation();
    const Vector3 velocity = body->velocity();
    const float turnRate = _speed / 100 + 0.05f;
    if (!grounded) {
        if (glm::dot(velocity, velocity) > 1e-8f)
            body->SetRotation(Nlerp(rotation, Math3D::LookRotation(velocity), turnRate));
        return;
    }
    const Vector3 right = rotation * Vector3(1, 0, 0);
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    // No sideways sliding, more push uphill, and a brake above the wanted speed.
    body->AddForce(-(body->mass() * glm::dot(velocity, right)) * right, ForceMode::Acceleration);
    // forward.y is the sine of the climb, so a 30 degree slope gives 1.5 times the push; the clamp
    // leaves downhill at the level-road value.
    body->AddForce(s.tangent * _speed * (1 + CarMath::Clamp01(forward.y)), ForceMode::Acceleration);
    if (CarMath::Length(velocity) > _speed) body->AddForce(-0.5f * velocity, ForceMode::Acceleration);

    const Vector3 toAnchor = anchor - body->position();
    if (glm::dot(toAnchor, toAnchor) > 0.04f)
        body->SetRotation(Nlerp(rotation, Math3D::LookRotation(toAnchor), turnRate));
}

bool NPC::Resample() {
    const Vector3 position = transform().position();
    const Vector3 forward = transform().forward();
    const TouchInfo probe = TouchInfo::Probe(position + forward, transform().up(), 2, groundLayers);
    curve = probe.curve;
    // Runs on landing and on take-off alike, and before sample is replaced, so it pushes along the
    // old tangent.
    if (probe.touching != grounded && body) body->AddForce(0.25f * _speed * sample.tangent, ForceMode::Impulse);
    grounded = probe.touching;

    const Vector3 q = position - TrackPosition() + 2.0f * sample.tangent;
    // The curve under the probe is preferred; the whole track serves when there is none or its
    // projection gives NaN.
    sample = curve && curve->initialised() ? curve->GetProjectionSample(q) : track->GetProjectionSample(q);
    if (std::isnan(sample.distance)) sample = track->GetProjectionSample(q);
    if (sample.distance > track->Length() - kWrapMargin) {
        // Back to the start; the next frame samples again.
        const Vector3 start = TrackPosition() + Vector3(0, 2, 2);
        transform().SetPosition(start);
        if (body) body->SetPosition(start);
        return true;
    }
    shouldSample = For(false, 0.1f + Randomly::probability() / 20);
    return false;
}

void NPC::Sense() {
    bool hit = false;
    float h = 0;
    const Ray ray(sensor->position(), sensor->forward());
    Utility::Experimental::Physics::Cast(
        ray,
        [&](const RaycastHit& r) {
            hit = true;
            h = r.distance;
        },
        nullptr, defaultOpts);
    _speed = Sensed(_speed, speed, hit, h, running, grounded);
}

void NPC::LateUpdate() {
    if (!isVisible() || !running || !track) return;
    if (shouldSample.OnUpdate()) {
        if (Resample()) return;
    }
    if (sensor) Sense();
}

void NPC::OnCollisionEnter(const Collision& collision) {
    if (!running || !isVisible() || !body) return;
    const GameObject* other = collision.gameObject.get();
    if (!other || other->layer != spinLayer) return;
    const float v = CarMath::Length(collision.relativeVelocity);
    // Grows with the square of the impact speed: 5 gives 50.
    body->AddTorque(Vector3(0, 2 * v * v, 0));
}

}  // namespace Racer
