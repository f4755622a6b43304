/*
 * Chases one target's position and keeps another in view, closing a fraction of the remaining gap
 * on each update. The callback that matches phase calls Work, which eases the live offsets and
 * speedCoeff first, because Move and Turn read them. Move comes before Turn so that the view
 * direction is taken from the new position. Either target may be null, and its half is then
 * skipped.
 */
#include "race/simulation/Follower.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/simulation/CarMath.h"

using namespace Platform;

namespace Racer {

using CarMath::Clamp01;
using CarMath::Lerp;

void FollowerConfig::Synchronize() const {
    for (Follower* f : World::Current().FindObjectsOfType<Follower>(true))
        if (f->config.get() == this) f->ApplyTransform();
}

void Follower::Follow(Transform* t) {
    followTarget = t;
    state = State::Following;
}

void Follower::LookAt(Transform* t) {
    lookAtTarget = t;
    state = State::Following;
}

// Clearing speedCoeff makes the chase build up from rest after Resume. Follow and LookAt do not
// enable the behaviour, so a stopped follower needs Resume.
void Follower::Stop() {
    SetEnabled(false);
    state = State::Waiting;
    speedCoeff = 0;
}

void Follower::Resume() {
    SetEnabled(true);
    state = State::Following;
}

void Follower::Start() {
    // The eased offsets begin at their goals, so there is no drift in from zero.
    _positionOffset = positionOffset;
    _rotationOffset = rotationOffset;
}

void Follower::Update() {
    if (phase == UpdatePhase::Normal) Work(Time::deltaTime());
}
void Follower::LateUpdate() {
    if (phase == UpdatePhase::Late) Work(Time::deltaTime());
}
void Follower::FixedUpdate() {
    if (phase == UpdatePhase::Fixed) Work(Time::deltaTime());
}

Vector3 Follower::WantedPosition() const {
    const Quaternion r = config->movementIsRelative ? followTarget->rotation() : Math3D::Identity();
    return followTarget->position() + r * (config->positionOffset + _positionOffset);
}

Vector3 Follower::LookPoint() const {
    const Quaternion r = config->rotationIsRelative ? lookAtTarget->rotation() : Math3D::Identity();
    return lookAtTarget->position() + r * (config->rotationOffset + _rotationOffset);
}

void Follower::Work(float dt) {
    if (!config) {
        if (!warned_) Log::Error("Follower " + gameObject().name + " has no configuration; it stays put", this);
        warned_ = true;
        return;
    }
    const float k = Clamp01(config->dynamicSpeed);
    _positionOffset = Lerp(_positionOffset, positionOffset, k);
    _rotationOffset = Lerp(_rotationOffset, rotationOffset, k);
    // Eased per update, not per second: from 0 it goes 0.05, 0.0975 and so on towards 1.
    speedCoeff = Lerp(speedCoeff, state == State::Following ? 1.0f : 0.0f, 0.05f);
    Move(dt);
    Turn(dt);
}

void Follower::Move(float dt) {
    if (!followTarget) return;
    Transform& t = transform();
    const Vector3 own = t.position();
    const Vector3 delta = WantedPosition() - own;
    const Vector3 ms = config->movementSpeed;
    float e = 1;
    // Squared distance plus 1, capped: with ms (1, 1, 1) the cap is 2 x (3 + 1) = 8, so e stays
    // within 1 to 9.
    if (config->multiplyMovementByDistance) e = std::min(glm::dot(delta, delta), 2 * (glm::dot(ms, ms) + 1)) + 1;
    const float s = dt * speedCoeff * followMultiplier;
    // Each axis moves by at most its whole gap, so a long dt cannot overshoot the target.
    const Vector3 step(delta.x * Clamp01(e * s * ms.x), delta.y * Clamp01(e * s * ms.y),
                       delta.z * Clamp01(e * s * ms.z));
    const Vector3 next = own + step;
    if (config->transformLocally && t.parent())
        t.localPosition = next - t.parent()->position();
    else
        t.SetPosition(next);
}

void Follower::Turn(float dt) {
    if (!lookAtTarget) return;
    Transform& t = transform();
    const Vector3 c = t.eulerAngles();
    const Vector3 g = Math3D::EulerAngles(Math3D::LookRotation(LookPoint() - t.position()));
    const Vector3 rs = config->rotationSpeed;
    float h = 1;
    if (config->multiplyRotationByDistance) {
        const float m = 0.034f * Math3D::Angle(c, g);
        h = std::min(m, glm::dot(rs, rs) + 1) + 1;
    }
    const float s = dt * speedCoeff * lookAtMultiplier;
    Vector3 next;
    // Goes the shorter way round: from 350 to 10 degrees the difference is +20, not -340.
    for (int i = 0; i < 3; ++i) next[i] = c[i] + Math3D::DeltaAngle(c[i], g[i]) * Clamp01(rs[i] * s * h);
    t.SetRotation(Math3D::Euler(next));
}

void Follower::ApplyTransform() {
    if (!config) return;
    Transform& t = transform();
    // Position first, since the look rotation is measured from it.
    if (followTarget) t.SetPosition(WantedPosition());
    if (lookAtTarget) t.SetRotation(Math3D::LookRotation(LookPoint() - t.position()));
}

}  // namespace Racer
