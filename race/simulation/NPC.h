#pragma once
// A traffic car: a slow rigid-body car that keeps to one of two lanes, aims at a point ahead in
// its lane, slows behind whatever its forward sensor sees and stops for a second when a race
// car rams it. It drives only while some camera sees it; off screen plain physics has it.
#include "platform/math/Types.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/spline/Spline.h"
#include "race/simulation/TrafficBody.h"
#include "utility/physics/PhysicsExtensions.h"
#include "utility/scheduling/Task.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class NPC : public Platform::Behaviour, public TrafficBody {
public:
    // The two lanes lie this far either side of the centre line.
    static constexpr float kLane = 1.75f;
    // Cars reaching this close to the end of the track go back to its start.
    static constexpr float kWrapMargin = 10;

    float offset = kLane;  // the lane: +kLane or -kLane along the sample's tangent x up
    Platform::Ref<Platform::Spline> track;
    Platform::Ref<Platform::Renderer> renderer;  // decides visibility
    Platform::Ref<Platform::Transform> sensor;   // origin and direction of the forward sensor
    int avoid = 0;                               // what the sensor reacts to
    int groundLayers = 0;
    Platform::Ref<Platform::Rigidbody> body;
    // Collisions with objects on this layer set the car spinning.
    int spinLayer = 9;
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("renderer", renderer);
        check.Require("sensor", sensor);
        check.Require("body", body);
    }

    Platform::Vector3 anchor{0, 0, 0};  // the point the car steers at
    bool running = false;
    float speed = 10;  // cruising speed
    Utility::Scheduling::TimedBool shouldSample;
    Platform::CurveSample sample;  // the latest projection on the track
    float _speed = 0;              // the wanted speed now
    bool grounded = false;
    Utility::Experimental::Physics::CastOptions defaultOpts;
    Platform::CurvePtr curve;

    // Random draws, in this order: the lane's sign, the speed bias, then the first sampling delay.
    void Setup(Platform::Spline& track, float speed);
    // Onto the lane at the car's projection on the track.
    void InitDist();

    // TrafficBody
    bool isVisible() const override;
    // The force plus a random sideways kick (sign, then size 1..2) along the car's right; the
    // position is not used.
    void AddForceAtPosition(const Platform::Vector3& force, const Platform::Vector3& position,
                            Platform::ForceMode mode) override;
    // Not running for 1 s, sampling at every frame meanwhile.
    void Stop() override;

    // b = tangent x up: the lane's sideways direction at a sample.
    static Platform::Vector3 Sideways(const Platform::CurveSample& s);
    // The wanted speed after one sensor reading: a hit at distance h, or none.
    static float Sensed(float wanted, float cruise, bool hit, float h, bool running, bool grounded);

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    // Ground probe, re-projection and the wrap at the end; true when the car was wrapped.
    bool Resample();
    void Sense();
    Platform::Vector3 TrackPosition() const;
    Utility::Scheduling::Task restart_;
};

}  // namespace Racer
