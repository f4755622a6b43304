/*
 * Animates a mounted set of wheels. Awake copies the two radii to the wheels, OnApply passes the
 * same radii to the car, and Run uses their mean for the spin, so one angle turns all four wheels.
 * Turn works apart from this, on the steering pivots.
 */
#include "race/simulation/WheelManager.h"

#include <algorithm>
#include <cmath>

#include "economy/Vehicle.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

using namespace Platform;

namespace Racer {

float WheelManager::SpinAngle(float dt, float speed, float displacementZ, float front, float rear) {
    // Distance over mean radius gives radians, 57.29578 converts to degrees: dt 0.02, speed 10 and
    // radii 0.325 give about 23.6.
    return dt * ((speed + 50 * displacementZ) / ((front + rear) / 2)) * 57.29578f * 0.67f;
}

void WheelManager::Awake() {
    for (auto* w : Front())
        if (w) w->radius = frontRadius;
    for (auto* w : Back())
        if (w) w->radius = rearRadius;
}

void WheelManager::OnApply(Vehicle* v) {
    if (v) v->Suspend(frontRadius, rearRadius);
}

void WheelManager::Run(Vehicle* v) {
    if (!v) return;
    const float angle = SpinAngle(Time::deltaTime(), v->Speed, v->Displacement.z, frontRadius, rearRadius);
    const Quaternion spin = Math3D::AngleAxis(angle, Vector3(1, 0, 0));
    for (Wheel* w : All()) {
        if (!w) continue;
        w->gameObject().layer = gameObject().layer;
        w->transform().localRotation = spin * w->transform().localRotation;
    }
}

void WheelManager::Turn(float amount) {
    const Quaternion target = Math3D::AngleAxis(std::clamp(amount, -60.0f, 60.0f), Vector3(0, 1, 0));
    // A fraction of the remaining angle per call: quick while steering, slow when returning to
    // centre.
    const float rate = std::fabs(amount) > 0.5f ? 0.5f : 0.01f;
    for (auto& shaft : {wheelSetup.leftShaft, wheelSetup.rightShaft})
        if (shaft) shaft->localRotation = Math3D::Slerp(shaft->localRotation, target, rate);
}

}  // namespace Racer
