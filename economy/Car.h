#pragma once
// The idle car of the workshop. It never travels: its speed is a number the treadmill and the
// parts read, and its transform only sways round its spot. The base speed grows with the sum
// of the mounted tiers; taps add a boost that decays within a second or two.
#include <functional>

#include "economy/Vehicle.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Camera;
}

namespace Racer {

class Driver;

class Car : public Vehicle {
public:
    // Miles per hour per metre per second.
    static constexpr float mph = 2.236936f;

    float raceMode = 1;
    float push = 1;
    bool stopped = false;
    Platform::Ref<Platform::Camera> snapCam;
    // The mounts' parts run for this car every frame; the scene hands in the upgrade system's.
    std::function<void(Vehicle&)> upgrader;
    Platform::Ref<Platform::Transform> frame;
    Platform::Ref<Driver> driver;
    float speed = 5;  // base speed, miles per hour
    float _speed = 0;
    float FuncSpeed = 0;
    float _boost = 0;
    float stabilize = 0;
    float swerve = 0;
    float gas = 1;
    float v0 = 0;
    float accel = 0;
    float elevation = 0;
    float slope = 0;

    float boost() const { return _boost; }
    // Limited to 0 .. 2 x speed + 5.
    void SetBoost(float value);

    // Base speed from the sum of the mounted tiers.
    void AdjustSpeed(float totalPower);
    void AdjustRawSpeed(float s);
    void Suspend(float frontRadius, float rearRadius) override;
    Platform::Vector3 Acceleration() const override { return {0, 0, accel}; }

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
