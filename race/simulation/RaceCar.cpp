/*
 * Turns input, ground contact and the track sample into velocity changes on one rigid body, and
 * derives the car's visible motion from the same state. Each physics step probes the ground first,
 * then steers, then pushes; the body sway, camera and speed figures follow. Update prepares what
 * those steps read: the eased push and drag factors, the turn rate and the remaining nitro.
 * LateUpdate refreshes the track sample, which steering, airborne grip, camera and rescue share.
 * Setup has to run before the first step, after the engine and wheels are handed over.
 */
#include "race/simulation/RaceCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/Engine.h"
#include "race/simulation/Follower.h"
#include "race/simulation/Hull.h"
#include "race/simulation/RaceTimeScale.h"
#include "race/simulation/VFXManager.h"
#include "race/simulation/WheelManager.h"
#include "utility/random/Randomly.h"

using namespace Platform;

namespace Racer {

using CarMath::Clamp01;
using CarMath::Lerp;
using CarMath::Normalise;
using CarMath::RemoveAlong;

namespace {
constexpr float kRescueCheckPeriod = 0.67f;
// Thrust stays off this long after a rescue. It is shorter than the check period, so the car is
// running again by the next check.
constexpr float kRescueControlPause = 0.5f;
// How far below its track sample a car counts as fallen; the road is the only ground.
constexpr float kFallDepth = 15.0f;

// An acceleration force over one step, applied as the velocity change it makes. The car's own
// forces only act while the body's rotation is frozen, where a force at a position turns
// nothing, so this is the same push, and it takes effect at once.
void Accelerate(Rigidbody& body, const Vector3& a, float dt) {
    body.SetVelocity(body.velocity() + a * dt);
}
}  // namespace

// ---- reads

bool RaceCar::accelerate() const {
    // Remaining nitro counts as holding the accelerator. Update burns one unit per second, so a
    // charge of 1.0 keeps the car accelerating for 0.9 s without input.
    return (input && input->intent()) || _no2 > 0.1f;
}

void RaceCar::SetGrounded(bool value) {
    _grounded = value;
    if (motor && motor->body) motor->body->drag = value ? 0.5f : 0.05f;
}

void RaceCar::SetNo2(float value) {
    _no2 = std::max(value, 0.0f);
}

void RaceCar::AddNO2(float amount) {
    // Negative amounts are ignored, so this call cannot take nitro away.
    _no2 = std::max(_no2 + std::max(amount, 0.0f), 0.0f);
}

Vector3 RaceCar::TrackPosition() const {
    return transform().position();
}

// ---- set-up

void RaceCar::RequiredReferences(ReferenceCheck& check) const {
    check.Require("motor", motor);
    check.Require("input", input);
    check.Require("track", track);
}

void RaceCar::TakeEngine(Part& part) {
    // A part of another type leaves the current engine in place.
    if (auto* e = dynamic_cast<Engine*>(&part)) engine = e;
}

void RaceCar::TakeWheels(Part& part) {
    if (auto* w = dynamic_cast<WheelManager*>(&part)) wheels = w;
}

void RaceCar::Setup(float s, float h, float c) {
    if (!motor) throw std::logic_error("RaceCar: no motor on " + gameObject().name);
    forward = transform().forward();
    motor->Setup();
    // Starting from zero lets Update ease thrust and grip in over several frames instead of
    // applying them at full strength at once.
    dragFactor = pushFactor = pushFix = 0;
    if (engine) engine->KickStart();
    Displacement = Vector3(0);
    SetEnabled(true);
    // The resting field of view, which FixCamera widens under nitro and returns to afterwards.
    if (cam) fov = cam->fieldOfView;
    motor->car = this;
    hull = gameObject().GetComponentInChildren<Hull>(true);
    if (hull) {
        // The wheels go into the bounds, so TakeWheels must come before Setup; the motor then
        // takes its bounds from the finished hull.
        hull->CalculateBounds(wheels.get());
        motor->UpdateBounds(*hull);
    }
    if (!wheels) Log::Warning("Car Setup: no wheels on " + gameObject().name + "; the grip acts at the body", this);
    driveAssist = forward;
    // The top speed and the build divide in the formulas: a value that is not a positive
    // number would turn the car's state into NaN at the first step.
    auto positive = [this](const char* what, float v, float fallback) {
        if (std::isfinite(v) && v > 0) return v;
        Log::Error(std::string("Car Setup: ") + what + " " + std::to_string(v) + " is not a positive number; using " +
                       std::to_string(fallback),
                   this);
        return fallback;
    };
    speed = positive("top speed", s, 1);
    // Handling is never a divisor here, so zero and negative values pass; only NaN or infinity
    // falls through to the logged fallback of 4.
    traction = std::isfinite(h) ? h : positive("handling", h, 4);
    build = positive("constitution", c, 4);
    shouldAlign = Utility::Scheduling::For(false, kRescueCheckPeriod);
    // Starts at the car's own place; otherwise the first rescue check would measure the distance
    // from the world origin as movement.
    avgPos = motor->position();
    // Forced, because the first physics step already reads the sample's tangent.
    TakeSample(true);
    Log::Info("Car Setup", this);
}

// ---- physics step

void RaceCar::FixedUpdate() {
    if (!motor || !motor->body) return;
    // The order matters: CheckBelow sets the surface and grounded state that Steer and Move read,
    // and Move pushes along the heading Steer has just set. Speed is stored near the end, so the
    // earlier steps work with the previous step's value, and the suspension likewise uses the
    // acceleration measured one step before.
    CheckBelow();
    Steer();
    Move();
    SimulateSuspension();
    MeasureAcceleration();
    FixCamera();
    UpdateDolly();
    Speed = CarMath::Length(motor->velocity());
    Boost = Speed * glm::dot(accel, forward);
}

void RaceCar::SetSurfaceNormal(const Vector3& n) {
    // With pushFactor at 1 the weight is 1 and the new normal is taken at once; at the airborne
    // 0.1 it is 0.325, so the up direction swings over gradually in flight and just after landing.
    surface = Lerp(surface, n, Clamp01(0.75f * pushFactor + 0.25f));
}

void RaceCar::CheckBelow() {
    const float dt = Time::deltaTime();
    const Vector3 velocity = motor->velocity();
    const Vector3 u = Utility::Random::Randomly::unit();
    // The probe starts up to 0.05 off the body in a random direction and half a step ahead: at
    // speed 40 with a 0.02 s step, that is 0.4 forward.
    const Vector3 p = motor->position() + 0.05f * u + 0.5f * dt * velocity;
    const float reach = 4 * std::fabs(glm::dot(forward, surface)) + 1.2f;
    const Vector3 lean = surface - dt * velocity;
    touch = TouchInfo::Probe(p, lean, reach, groundLayers);

    if (touch.touching) {
        // Ground without surface data counts as neutral, with both factors at 1.
        surfaceTraction = touch.surface ? touch.surface->tractionFactor : 1.0f;
        surfaceBoost = touch.surface ? touch.surface->boostFactor : 1.0f;
        // TakeSample tries this curve first, which can spare it a search of the whole track.
        curve = touch.curve;
        SetSurfaceNormal(touch.normal);
    } else {
        // In the air the up direction eases towards a sideways lean that grows with sideways
        // speed: 3 units to the right give -0.3, and the lean stops growing at 5.
        const float side = std::clamp(-0.1f * glm::dot(velocity, transform().right()), -0.5f, 0.5f);
        SetSurfaceNormal(Vector3(side, 1, 0));
        surfaceTraction = 0.1f;
        surfaceBoost = 0.25f;
    }

    // Only the effects read how hard the tyres drag (a power of ten per step otherwise).
    if (vfx) vfx->Run(touch, wheels.get(), Dragging(dt, velocity, Physics::gravity()), _no2, running);
    SetGrounded(touch.touching);
}

float RaceCar::Dragging(float dt, const Vector3& velocity, const Vector3& gravity) const {
    const Vector3 side = appearance ? appearance->right() : transform().right();
    const float slide = std::fabs(glm::dot(velocity, side)) * 2 / speed;
    // Counts only when the upward velocity change exceeds one step of gravity, as on a landing; a
    // car resting on flat ground gets zero.
    const float load = 8 * std::max(glm::dot(accel + dt * gravity, surface), 0.0f);
    const float push = std::max(glm::dot(accel, forward), 0.0f);
    const float spin = speed * push * push * push * push / (Speed * Speed * dt + 1);
    // The tenth power makes poor grip fade out sharply: traction 0.9 leaves about 0.35 of the sum,
    // and the airborne 0.1 practically nothing.
    return std::pow(surfaceTraction, 10.0f) * (slide + load + spin);
}

void RaceCar::Steer() {
    const float dt = Time::deltaTime();
    const float dx = input ? input->dx() : 0.0f;
    const Vector3 velocity = motor->velocity();
    const bool onGround = _grounded;

    if (appearance) {
        const float b = onGround ? (accelerate() ? 60.0f : 0.0f) : 60.0f;
        // On the ground the yaw follows in proportion to speed, 0.04 per step at top speed, so a
        // standing car does not swivel.
        const float rate = onGround ? Speed * 0.04f / speed : 0.02f;
        appearance->localRotation =
            Math3D::Slerp(appearance->localRotation, Math3D::AngleAxis(dx * b, Vector3(0, 1, 0)), rate);
    }

    // Under acceleration the assist points along the track and grows with speed above 10: at speed
    // 34 and a 0.02 s step its length is 0.04. At 10 or below it fades to nothing.
    const Vector3 assist = accelerate() ? sample.tangent * (dt * std::max(Speed - 10, 0.0f) / 12) : forward * dt;
    driveAssist = CarMath::Slerp(driveAssist, assist, 0.2f);

    const Quaternion q = Math3D::Euler(surface * std::clamp(turn, -45.0f, 45.0f) * dragFactor);
    forward = q * forward;
    const float a = std::fabs(glm::dot(Normalise(velocity), forward));

    if (onGround) {
        // Adding the collision kick here lets a crash turn the heading; removing the part along
        // the normal keeps the thrust direction in the road plane.
        const Vector3 c = RemoveAlong(forward + 0.25f * driveAssist + bounce, surface);
        forward = Normalise(c);
    } else {
        // In flight the heading drifts towards the actual motion, and less so while steering:
        // aligned, with a 0.02 s step, the weight is 0.24 at no turn and 0.1 at a turn of 1.4.
        const float t = Clamp01(12 * a * dt / (std::fabs(turn) + 1));
        forward = q * Lerp(forward, q * Normalise(velocity), t);
    }

    // Skipped at a standstill, so a parked car keeps its rotation. Otherwise the body trails the
    // heading, closing 0.24 of the gap per step.
    if (glm::dot(velocity, velocity) > 0)
        transform().SetRotation(Math3D::Slerp(transform().rotation(), Math3D::LookRotation(forward, surface), 0.24f));

    if (wheels) wheels->Turn(360 * glm::dot(driveAssist, transform().right()) + dx * (onGround ? 60.0f : 45.0f));
}

float RaceCar::Thrust(float dx) const {
    const float top = speed + pushFix;
    const float base = (1 + surfaceBoost) * surfaceTraction * pushFactor * top * (1 - 0.25f * dx);
    // Guards the division: a catch-up value that cancels the top speed gives a ratio of 0.
    const float ratio = top != 0 ? Speed / top : 0.0f;
    const float t = Clamp01(torque.Evaluate(Clamp01(ratio * ratio)));
    const float g = Clamp01(std::fabs(Physics::gravity().y) / 20 + 0.1f);
    const float n = std::min(_no2, 1.334f);
    // Nitro is added outside the torque curve, so it still pushes at top speed. With top speed 40,
    // both surface factors and pushFactor at 1, no steering, a curve value of 1 and gravity 9.81,
    // base is 80 and the engine gives about 47; one unit of nitro adds 24. The cap on n means a
    // bigger charge lasts longer rather than pushing beyond about 32.
    return Clamp01(0.25f * surfaceTraction + 0.75f) * base * t * g + n * std::clamp(base, 8.0f, 24.0f);
}

void RaceCar::Move() {
    const float dt = Time::deltaTime();
    Rigidbody& body = *motor->body;
    const Vector3 velocity = body.velocity();
    // When the motor is not running the grip is still worked out for `drag`, but nothing is
    // pushed.
    const bool forces = motor->isRunning;
    const float w = Clamp01(traction / 5000 + 0.2f);

    if (_grounded) {
        // Rescue clears `running`, which cuts only the thrust; grip goes on working during the
        // pause.
        if (running && accelerate() && forces) {
            const float dx = input ? input->dx() : 0.0f;
            Accelerate(body, forward * Thrust(dx), dt);
        }
        const float k =
            dt * pushFactor * handlingCoefficient * traction * surfaceTraction * surfaceTraction / (speed + 1);
        auto grip = [&](const Vector3& wheelForward) {
            const Vector3 f = Lerp(forward, wheelForward, w);
            // The double cross product yields a push against sideways slip. With both headings at
            // (0,0,1) and velocity (3,0,10) it points along (-3,0,0), leaving the forward speed
            // alone; a wheel heading that differs from the car's bends the path. Velocity was read
            // before the thrust, so the order of the wheels makes no difference.
            Vector3 force = k * glm::cross(forward, glm::cross(f, velocity));
            // Each wheel carries a quarter, and whatever would lift the car or press it down is
            // removed.
            force = 0.25f * RemoveAlong(force, surface);
            drag = force;
            if (!forces) return;
            // Once at the wheel and once 2 ahead of it along its heading.
            Accelerate(body, force, dt);
            Accelerate(body, force, dt);
        };
        bool any = false;
        if (wheels)
            for (Wheel* wheel : wheels->All()) {
                if (!wheel) continue;
                any = true;
                const Transform* parent = wheel->transform().parent();
                grip(parent ? parent->forward() : wheel->transform().forward());
            }
        // A car without wheels grips as if four wheels stood at its centre.
        if (!any)
            for (int i = 0; i < 4; ++i) grip(forward);
    } else {
        const Vector3 look = appearance ? appearance->forward() : transform().forward();
        const Vector3 f = Lerp(forward, look, w);
        const float k = 200 * dt * pushFactor * handlingCoefficient / (speed + 1);
        Vector3 force = k * glm::cross(forward, glm::cross(f, velocity));
        // Taking out the part along the track lets the driver shift sideways in flight without
        // gaining or losing speed along the course.
        force = RemoveAlong(force, sample.tangent);
        drag = force;
        if (forces) Accelerate(body, force, dt);
    }

    transform().SetPosition(body.position());
    motor->Align(forward, surface, transform().position() + transform().forward());
}

void RaceCar::SimulateSuspension() {
    if (!frame) return;
    const float dt = Time::deltaTime();
    const Vector3 velocity = motor->velocity();
    // Limits how far a hard knock can throw the visible body.
    const Vector3 a = CarMath::ClampLength(accel, 3);
    const float wobble = _grounded ? 0.2f * std::sin(16 * Speed * Time::time() * (1 - surfaceTraction)) : 0.0f;
    const Vector3 lp = frame->localPosition;
    // The further the body is already displaced, the weaker the push: an offset of 1 divides it by
    // 2.25. The angle is damped the same way below, by about 1.82 at 10 degrees.
    const float p0 = 0.5f * glm::dot(lp, lp) + 1;
    const float P = p0 * p0;
    const float theta = Math3D::Angle(frame->localRotation, Math3D::Identity());
    const float r0 = 0.035f * theta + 1;
    const float R = r0 * r0;
    const float f = Clamp01(0.5f / (dt * glm::dot(a, a) + 1));
    const Vector3 e = a + dt * wobble * velocity;
    // The body shifts against the acceleration. Without any, the target is the centre and half the
    // remaining offset goes each step.
    frame->localPosition = Lerp(lp, (-14 * dt / P) * Vector3(0.25f * e.x, e.y, e.z), f);
    Vector3 c = glm::cross(e, surface);
    // With the normal straight up, acceleration along z becomes pitch about x and acceleration
    // along x becomes roll about z; roll is weighted more.
    c = Vector3(30 * c.x, c.y, 50 * c.z);
    frame->localRotation = Math3D::Slerp(frame->localRotation, Math3D::Euler(c * 14.0f * dt / R), f);
}

void RaceCar::MeasureAcceleration() {
    const Vector3 velocity = motor->velocity();
    // A change per step, not per second: a steady 10 units/s² with a 0.02 s step settles at 0.2.
    // The quarter weight spreads a jolt over several steps.
    accel = Lerp(accel, velocity - v0, 0.25f);
    v0 = velocity;
}

void RaceCar::FixCamera() {
    if (!cam || !looker) return;
    const Vector3 velocity = motor->velocity();
    const float s = Clamp01(glm::dot(forward, velocity));
    // At a standstill the look blends a quarter of the way to the heading.
    const float t = Speed > 0 ? Clamp01(0.5f * s / Speed + 0.25f) : 0.25f;
    const Vector3 look = Lerp(sample.tangent, forward, t);
    // Opposite tangent and heading can cancel out, leaving no direction to look in.
    if (glm::dot(look, look) > 1e-12f)
        looker->SetRotation(Math3D::Slerp(looker->rotation(), Math3D::LookRotation(look), 0.1f));
    const float nitro = std::min(_no2, 2.0f);
    // From speed 50 up, one unit of nitro widens the view by 8 degrees and two or more by 32.
    const float wanted = fov + std::min(8 * nitro * nitro, 50.0f) * Clamp01(0.02f * Speed);
    cam->fieldOfView += (wanted - cam->fieldOfView) * 0.08f;
}

void RaceCar::UpdateDolly() {
    if (!dolly) return;
    const float dt = Time::deltaTime();
    const Vector3 velocity = motor->velocity();
    turnOffset = Lerp(turnOffset, turn * (_grounded ? 0.48f : 0.2f), Clamp01(std::fabs(turn) / 48 + 0.05f));
    const float v = velocity.y;
    // On the ground the camera offset follows vertical speed both ways; in the air only rising
    // counts.
    const float c = _grounded ? 0.2f * v : 0.5f * std::max(v, 0.0f);
    const float e = _grounded ? dt * std::max(1 - surfaceTraction, 0.0f) * Speed : 0.0f;
    const float shake = std::cos(Time::time() * glm::dot(velocity, velocity) * 320 * 144) * e;
    const float f = std::min(_no2, 2.0f) * Clamp01(0.02f * Speed);
    dolly->positionOffset = Vector3(turnOffset, c + shake + 3, -c + 3 * f + std::fabs(turnOffset) + 2 * dt * Speed);
    dolly->rotationOffset = 30 * turnOffset * transform().right() - Vector3(0, c, 0);
}

// ---- per frame

void RaceCar::Update() {
    if (!motor || !motor->body) return;
    const float dt = Time::deltaTime();
    // Eased per frame, so after a landing push returns from 0.1 through 0.28 and 0.424 towards 1
    // rather than snapping back.
    pushFactor = Lerp(pushFactor, _grounded ? 1.0f : 0.1f, 0.2f);
    dragFactor = Lerp(dragFactor, _grounded ? 1.0f : 0.4f, 0.2f);
    if (wheels) wheels->Run(this);
    if (engine) engine->Run(this);
    const Vector3 velocity = motor->velocity();
    const float dx = input ? input->dx() : 0.0f;
    turn = TurnRate(dx, dt, glm::dot(velocity, velocity));
    _no2 = std::max(_no2 - dt, 0.0f);
    shouldAlign.OnUpdate();
    // Rescue re-arms the timer only when it gets past its own guards; until then the check stays
    // due and is tried again every frame.
    if (shouldAlign) Rescue();
    bounce = Lerp(bounce, Vector3(0), 0.2f);
}

float RaceCar::TurnRate(float dx, float dt, float squaredSpeed) {
    // Steering fades out at low speed, so a standing car cannot turn. With dx = 1 and a 0.02 s
    // frame, speed 5 gives about 0.72 degrees, and from roughly 7.1 the full 1.43.
    return dx * 57.29f * Clamp01(dt * squaredSpeed) / 40;
}

void RaceCar::LateUpdate() {
    TakeSample(false);
}

// ---- track sample

void RaceCar::TakeSample(bool force) {
    shouldSample.OnUpdate();
    const RaceTimeScale* scale = World::Current().Find<RaceTimeScale>();
    // In slow motion, at a scale of 0.67 or less, the last sample is kept; forced calls still go
    // through.
    const bool due = shouldSample && (scale ? scale->speed : 1.0f) > 0.67f;
    if (!force && !due) return;
    if (!track || !motor) return;

    Vector3 q = motor->position();
    q.y *= 0.1f;  // heights count a tenth in the projection
    const Vector3 off = q - sample.location;
    // The known curve is reused only within 2 units of the last sample; further away the whole
    // track is searched.
    if (curve && curve->initialised() && glm::dot(off, off) <= 4) {
        sample = curve->GetProjectionSample(q);
        if (std::isnan(sample.distance)) {
            // Dropping the curve sends the repeated call to the whole-track search, so the
            // recursion goes one level deep.
            curve.reset();
            TakeSample(true);
            return;
        }
    } else {
        sample = track->GetProjectionSample(q);
        curve = sample.curve;
    }
    shouldSample = Utility::Scheduling::For(false, samplingPeriod);
}

// ---- rescue

void RaceCar::Rescue() {
    // A car without a camera rig is never put back.
    if (!dolly || !running) return;
    const Vector3 position = motor->position();
    const Vector3 moved = avgPos - position;
    const float m = glm::dot(moved, moved);

    RaycastHit hit;
    // Slow means within about 1.41 units of the trailing average position; the ray is cast only
    // then.
    const bool blocked = m < 2 && Physics::Raycast(transform().position(), forward, hit, 5, groundLayers);
    // Lying on its back and not moving counts as stuck too.
    const bool upsideDown = glm::dot(transform().up(), surface) < 0.32f && m < 0.5f;
    // So does a car that fell through or off the road: nothing below it would ever stop it.
    const bool fallen = position.y < sample.location.y - kFallDepth;
    if (blocked || upsideDown || fallen) {
        // The periodic sample may be out of date, so the landing spot comes from a fresh one.
        TakeSample(true);
        const Vector3 p = sample.location + Vector3(0, 2, 0);
        Rigidbody& body = *motor->body;
        body.SetPosition(p);
        body.SetVelocity(Vector3(0));
        // Body, transform and steering state are all reset together; a leftover heading or normal
        // would turn the car off the track again in the next step.
        transform().SetPosition(p);
        surface = Vector3(0, 1, 0);
        forward = sample.tangent;
        motor->Align(forward, surface, p);
        running = false;
        dolly->positionOffset = Vector3(0);
        dolly->rotationOffset = Vector3(0);
        ++rescues;
        resume_ = Utility::Scheduling::Schedule(this, [this] { running = true; });
        resume_.After(kRescueControlPause);
    }
    shouldAlign = Utility::Scheduling::For(false, kRescueCheckPeriod);
    // Where the body is now: after a rescue that is its new place on the track.
    avgPos = Lerp(avgPos, motor->position(), 0.8f);
}

// ---- operations

void RaceCar::Align(const Vector3& tangent, const Vector3& normal) {
    forward = tangent;
    surface = normal;
    if (motor && motor->body) motor->Align(tangent, normal, motor->position());
}

void RaceCar::FinishRace() {
    if (dolly) dolly->config = finishConfig;
}

void RaceCar::Crash(const std::vector<ContactPoint>& contacts, float power, const Vector3& reflect) {
    const Vector3 right = transform().right();
    // Only the sideways part of the reflection counts, and the kick grows with speed: at 36 with a
    // 0.02 s step its weight is 0.03. Steer reads it on the ground and Update lets it fade.
    bounce = Lerp(bounce, CarMath::ProjectOnUnit(reflect, right), Clamp01(Time::deltaTime() * Speed / 24));
    if (vfx) vfx->Sparks(contacts, power);
}

void RaceCar::Suspend(float frontRadius, float rearRadius) {
    if (transform().childCount() == 0) return;
    Transform* first = transform().GetChild(0);
    // Wheels averaging 0.4 lift the body by 0.08; smaller than 0.32 never lowers it. The lift adds
    // to the current position, so each further call raises it again.
    first->localPosition += Vector3(0, std::max((frontRadius + rearRadius) / 2 - 0.32f, 0.0f), 0);
    // Larger rear wheels tilt the body: radii of 0.3 and 0.5 give 0.05, about 2.9 degrees. The
    // clamp keeps the arcsine defined.
    const float s = std::clamp((rearRadius - frontRadius) * 0.25f, -1.0f, 1.0f);
    first->localRotation = Math3D::AngleAxis(std::asin(s) * Rad2Deg, Vector3(1, 0, 0));
}

}  // namespace Racer
