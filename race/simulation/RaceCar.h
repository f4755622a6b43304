#pragma once
// The car that races: the player's and the opponent's, differing only in their input and in
// the objects attached to them. Not driven by a wheel model: one rigid body (the Motor) that
// the car pushes with its own forces every physics step, plus a steering state (`forward`,
// the direction of thrust, and `surface`, the smoothed ground normal) turned by the input and
// bent towards the velocity, the track and the wheels. Body roll and pitch, the visible yaw,
// wheel turning, camera look, field of view and camera offsets come from the same state in the
// same step.
#include <memory>
#include <vector>

#include "economy/Vehicle.h"
#include "merge/ICarSetup.h"
#include "platform/math/Types.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"
#include "platform/spline/Spline.h"
#include "race/simulation/FloatCurve.h"
#include "race/simulation/Motor.h"
#include "race/simulation/TouchInfo.h"
#include "race/simulation/TrackFollower.h"
#include "ui/InputManager.h"
#include "utility/scheduling/Task.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Engine;
class Follower;
class FollowerConfig;
class Hull;
class VFXManager;
class WheelManager;

class RaceCar : public Vehicle, public TrackFollower, public ICarSetup {
public:
    // ---- settings
    float pushFix = 0;                // added to the top speed in the thrust; the AI's catch-up boost
    float speed = 10;                 // top speed (MaxSpeed)
    float traction = 4;               // handling from the car's parts
    float build = 4;                  // constitution: weight class in collisions (Build)
    FloatCurve torque;                // thrust factor over the squared speed ratio
    float handlingCoefficient = 180;  // grip strength
    Platform::Ref<Racer::Motor> motor;
    Platform::Ref<InputManager> input;
    std::shared_ptr<FollowerConfig> finishConfig;  // camera configuration after the finish
    Platform::Ref<Follower> dolly;                 // camera rig the car drives; may be absent
    Platform::Ref<Platform::Camera> cam;
    Platform::Ref<Platform::Transform> looker;  // turned to look along the track
    Platform::Ref<VFXManager> vfx;
    Platform::Ref<WheelManager> wheels;             // given by the builder
    Platform::Ref<Engine> engine;                   // given by the builder
    Platform::Ref<Platform::Transform> frame;       // the visible body, swayed by the suspension
    Platform::Ref<Platform::Transform> appearance;  // the visible car, yawed by the steering
    int groundLayers = 0;
    Platform::Ref<Platform::Spline> track;
    float samplingPeriod = 0.2f;

    // ---- working state
    Platform::CurveSample sample;  // the latest projection on the track
    Platform::CurvePtr curve;      // of the latest sample or ground contact
    Platform::Ref<Hull> hull;
    Platform::Vector3 surface{0, 1, 0};  // smoothed ground normal: the car's up
    Platform::Vector3 forward{0, 0, 1};  // steering direction: the direction of thrust
    Platform::Vector3 drag{0, 0, 0};     // the last grip force
    float turn = 0;                      // steering rate, degrees per physics step
    Platform::Vector3 v0{0, 0, 0};
    Platform::Vector3 accel{0, 0, 0};   // smoothed change of velocity per physics step
    Platform::Vector3 bounce{0, 0, 0};  // sideways kick from collisions
    float pushFactor = 0;
    float dragFactor = 0;
    float surfaceTraction = 1;
    float surfaceBoost = 1;
    float fov = 60;
    bool running = false;
    Utility::Scheduling::TimedBool shouldAlign;
    Utility::Scheduling::TimedBool shouldSample{true};
    Platform::Vector3 avgPos{0, 0, 0};
    Platform::Vector3 driveAssist{0, 0, 1};
    float turnOffset = 0;
    TouchInfo touch;  // the latest ground probe
    int rescues = 0;  // how often the car was put back on the track

    // ---- reads
    bool accelerate() const;
    Racer::Motor* Motor() const { return motor.get(); }
    float MaxSpeed() const { return speed; }
    float Build() const { return build; }
    float Turn() const { return turn; }
    Platform::Vector3 Up() const { return surface; }
    Platform::Vector3 Forward() const { return forward; }
    bool grounded() const { return _grounded; }
    // Also sets the body's drag: 0.5 on the ground, 0.05 in the air.
    void SetGrounded(bool value);
    float no2() const { return _no2; }
    void SetNo2(float value);
    void AddNO2(float amount);

    // ---- operations
    // s = top speed, h = handling (traction), c = constitution (build).
    void Setup(float s, float h, float c) override;
    // The builder hands over the mounted parts; kept when they are an engine and wheels.
    void TakeEngine(Part& part) override;
    void TakeWheels(Part& part) override;
    // Refreshes `sample`: when due, or at once when forced.
    void TakeSample(bool force);
    void Align(const Platform::Vector3& tangent, const Platform::Vector3& normal);
    // The camera rig switches to the finish configuration.
    void FinishRace();
    // Fits the body to the wheels' radii.
    void Suspend(float frontRadius, float rearRadius) override;
    Platform::Vector3 Acceleration() const override { return accel; }
    // Raised by every crash with its power (the closing speed along the contact, or that times
    // the bounciness of a wall): what the screen's damage flash listens to.
    Platform::Event<float> OnCrash;

    // The collision response's effect on the steering and the sparks.
    void Crash(const std::vector<Platform::ContactPoint>& contacts, float power, const Platform::Vector3& reflect);

    // ---- the steps of a physics step, in order
    void CheckBelow();
    void Steer();
    void Move();
    void SimulateSuspension();
    void MeasureAcceleration();
    void FixCamera();
    void UpdateDolly();
    // Eases `surface` towards n.
    void SetSurfaceNormal(const Platform::Vector3& n);
    // Puts a stuck car back on the track; every 0.67 s.
    void Rescue();

    // ---- the formulas, for the current state
    // The thrust acceleration on the ground for the steering dx.
    float Thrust(float dx) const;
    // How hard the tyres drag this step, for the effects.
    float Dragging(float dt, const Platform::Vector3& velocity, const Platform::Vector3& gravity) const;
    // Degrees per physics step for steering dx at a squared speed, with the frame time dt.
    static float TurnRate(float dx, float dt, float squaredSpeed);

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

    // TrackFollower
    Platform::Vector3 TrackPosition() const override;
    const Platform::CurveSample& TrackSample() const override { return sample; }

private:
    bool _grounded = false;
    float _no2 = 0;
    Utility::Scheduling::Task resume_;
};

}  // namespace Racer
