/*
 * Works out the workshop car's speed each frame and turns it into small movements of the body.
 * AdjustSpeed or AdjustRawSpeed sets the base speed and SetBoost the tap boost; Update blends both
 * with gas into Speed, then eases the transform and poses the frame from the change in speed. Some
 * easing steps use a fixed share per frame instead of deltaTime, so their pace follows the frame
 * rate.
 */
#include "economy/Car.h"

#include <algorithm>
#include <cmath>

#include "economy/Globals.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"

namespace Racer {

using Platform::Vector3;
using Utility::Math::Saturate;

void Car::SetBoost(float value) {
    _boost = std::clamp(value, 0.0f, 2 * speed + 5);
}

void Car::AdjustSpeed(float totalPower) {
    // Grows by a constant ratio per tier: with a velocityFactor of 1.1, a total power of 10 gives
    // 5 x 2.594, about 13 mph.
    speed = 5 * std::pow(Globals::instance()->velocityFactor(), totalPower);
    // 8.9477 is 4 x mph, so stabilize starts at a quarter of the base speed in metres per second.
    stabilize = speed / 8.9477f;
    swerve = 0;
}

void Car::AdjustRawSpeed(float s) {
    speed = s;
    swerve = 0;
    stabilize = s / 8.9477f;
}

void Car::Suspend(float frontRadius, float rearRadius) {
    Platform::Tweens::MoveY(transform(), rearRadius, 0.25f).SetEase(Platform::Ease::OutElastic, 0.1f);
    // The clamp keeps asin within its domain. The result is in degrees: a rear radius 0.15 larger
    // than the front gives asin(0.05), about 2.9.
    slope = std::asin(std::clamp((rearRadius - frontRadius) / 3, -1.0f, 1.0f)) * 57.29578f;
    elevation = 2 * Saturate((frontRadius + rearRadius) * 0.5f - 0.34f);
}

void Car::Awake() {
    stopped = false;
    raceMode = 1;
    _boost = 0;
    stabilize = 0;
    swerve = 0;
    gas = 1;
    Speed = v0 = speed / mph;
    accel = 0;
}

void Car::Update() {
    const float dt = Platform::Time::deltaTime();
    const float r = Utility::Random::Randomly::bias();

    const float g = stopped ? 0.0f : 1.0f;
    const float k = stopped ? 0.5f : 0.05f;
    // When stopped, gas halves every frame (1, 0.5, 0.25); otherwise it closes 5% of the gap to 1.
    gas += k * (g - gas);
    const float bps = gas * _boost / mph;
    const float T = raceMode * gas * (push + speed) / mph;

    // Keeps the drift within half of T either way. T must not be negative, since std::clamp needs
    // its low bound at or below the high one.
    const float c = std::clamp(stabilize + r * (T * 0.5f) * Speed, -T * 0.5f, T * 0.5f);
    stabilize += (c - stabilize) * Saturate(dt * 0.5f);
    swerve = -0.25f;

    Platform::Transform& t = transform();
    const Vector3 p = t.localPosition;
    Vector3 n = p;
    if (raceMode <= 1) n.z += (stabilize + bps - n.z) * Saturate(dt * 0.5f);
    n.x += (swerve - n.x) * Saturate(dt * 0.5f);
    t.localPosition = n;
    Displacement = n - p;

    _speed = bps + T + stabilize;
    FuncSpeed = T + bps;
    Speed += (_speed - Speed) * Saturate((bps + 1) * dt / (gas + 0.5f));
    Speed = std::max(Speed, T * 0.5f);

    // Loses 5% per frame, so about half is left after 14 frames. bps above was taken before this
    // decay.
    _boost -= _boost * 0.05f;
    Boost = _boost;

    // The added 1 keeps the look direction from being zero when the car is still.
    const Platform::Quaternion look = Platform::Math3D::LookRotation(Vector3(2 * Displacement.x, 0, Speed * dt + 1)) *
                                      Platform::Math3D::AngleAxis(slope, Vector3(1, 0, 0));
    t.SetRotation(Platform::Math3D::Slerp(t.rotation(), look, 0.05f));

    // The change since the last frame, not divided by dt; v0 must be updated only after it is
    // taken.
    accel = std::clamp(Speed - v0, -0.5f, 0.5f);
    v0 = Speed;

    if (Platform::Transform* f = frame.get()) {
        const float a = accel * accel * 0.08f / raceMode;
        const float u = Saturate(a + 0.05f);
        Vector3 fp = f->localPosition;
        fp.z += u * (raceMode * accel * -0.36f - fp.z);
        fp.y += u * (elevation + raceMode * accel * -0.24f - fp.y);
        fp.x = 0;
        f->localPosition = fp;
        const Platform::Quaternion pitch = Platform::Math3D::AngleAxis(slope + raceMode * accel * -5, Vector3(1, 0, 0));
        f->localRotation = Platform::Math3D::Slerp(f->localRotation, pitch, a + 0.1f);
        const Vector3 target(1, 1 - Speed / 10000 - accel * accel * 0.25f, 1);
        f->localScale = f->localScale + (target - f->localScale) * Saturate(a);
    }

    // Runs last, so the parts see this frame's Speed, Boost and Displacement.
    if (upgrader) upgrader(*this);
}

}  // namespace Racer
