/*
 * Each frame turns a fan of raycasts into steering, then the gap to the player into boost, grip,
 * jumps and nitro. AvoidObstacles sets `target` and `drive`, which Steer turns into `_dx`.
 * RubberBand smooths the gap into `pDiff`, which JumpAhead, Ghost and UseNitro read, so it must
 * run before them. AvoidObstacles runs before `end` and `_dx` are refreshed and works with their
 * values from the last frame.
 */
#include "race/simulation/AIDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/Engine.h"
#include "race/simulation/Motor.h"
#include "race/simulation/RaceCar.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"

using namespace Platform;
using Racer::CarMath::Clamp01;
using Racer::CarMath::Lerp;
using Racer::Utility::Random::Randomly;

namespace Racer {

namespace {
// Low first, then high: with crossed bounds the high one wins.
float Bound(float v, float low, float high) {
    return std::min(std::max(v, low), high);
}
float Cube(float x) {
    return x * x * x;
}
}  // namespace

float AIDriver::drift(float x) {
    // The first curve passes 0.5 at x = 0.85 and the second mirrors it at -0.85. drift(1) is about
    // 0.95, so full steering gives a `_dy` of about 0.34.
    return 1 / (1 + std::exp(-20 * (x - 0.85f))) - std::clamp(1 / (1 + std::exp(20 * (x + 0.85f))), -1.0f, 1.0f);
}

int AIDriver::layerOf(const RaycastHit& hit) {
    const GameObject* go = hit.gameObject();
    return go ? go->layer : 0;
}

float AIDriver::PlayerDistance() const {
    if (header) return header->myDistance();
    if (opponent) return opponent->sample.distance;
    return sample.distance;
}

void AIDriver::Start() {
    // Whole-number division: tiers up to 5 give 0 and so no nitro, 6 to 8 give 1, 9 to 11 give 2.
    const float a = car && car->engine ? static_cast<float>(std::max(car->engine->tier - 3, 0) / 3) : 0;
    const float p = Randomly::probability();
    nitroCount = Utility::Math::Round(a * p * p);
    baseHandling = car ? car->handlingCoefficient : baseHandling;
    drive = 0;
    target = 2.0f * transform().forward();
    boost = -5;
}

void AIDriver::Update() {
    // While the car is not running, the steering and the intent keep their last values.
    if (!car || !car->running || !track) return;
    const float dt = Time::deltaTime();
    sample = car->sample;
    length_ = std::max(track->Length(), 1.0f);
    const float s = sample.distance;
    // About 0.98 at the start, 0.58 at half distance and 0 from three quarters of the track on.
    boostDamp = 1 - Clamp01(Cube(Clamp01(s / length_ + 0.25f)));

    AvoidObstacles(dt);
    Steer(dt);
    _dy = 0.36f * drift(_dx);
    _intent = true;
    end = Clamp01(1 - 10 * s / length_);
    RubberBand(dt);
    JumpAhead();
    Ghost();
    UseNitro(dt);
}

void AIDriver::Steer(float dt) {
    const Vector3 position = car->transform().position();
    const Vector3 velocity = car->motor ? car->motor->velocity() : Vector3(0);
    // Taking off four frames of travel makes the car steer against its own sideways drift.
    direction = CarMath::Normalise(target - position - 4 * dt * velocity);
    const Vector3 up(0, 1, 0);
    const Vector3 forward = car->forward;
    float theta = Math3D::Angle(forward, direction);
    // The sign of (forward x direction) . up: + when the target lies to the right.
    if (glm::dot(glm::cross(forward, direction), up) < 0) theta = -theta;
    // A theta beyond about 23 steers no harder. With `drive` and `_dx` at 0 the most it asks for
    // is 75 / 120 = 0.625.
    const float u = std::clamp(3.25f * theta, -75.0f, 75.0f);
    const float wanted = std::clamp(u / std::max(120 - 8 * drive + 30 * std::fabs(_dx), 30.0f), -1.0f, 1.0f);
    _dx = Lerp(_dx, wanted, Clamp01(drive / 60 + 0.1f));
}

void AIDriver::RubberBand(float dt) {
    const float s = sample.distance;
    const float me = PlayerDistance();
    ediff = opponent ? std::max(0.2f * (opponent->speed - car->speed), -1.0f) : 0;
    // With both cars level and equally fast this settles near +4 early in the race and at -4 late
    // in it, so the rival pushes on first and eases off later.
    pDiff = std::clamp(pDiff + 0.1f * (me - 4 * Cube(ediff) + 8 * boostDamp - 4 - s - pDiff), -200.0f, 200.0f);
    const float r = pDiff > 0 ? 0.1f : 0.005f;
    // The aim grows with the square of the gap: a `pDiff` of 10 asks for 9.5. On the start line
    // `end` is 1, which brings the upper bound down to 0, so there is no catch-up push yet.
    boost = Bound(boost + r * (0.1f * pDiff * std::fabs(pDiff) - 0.5f - boost), adjust.low * (2 - boostDamp),
                  adjust.high * std::clamp(boostDamp - end - 0.25f * oppBoost - 0.1f * ediff, 0.0f, boostDamp + 1));
    // Built on the value read in Start, not on the car's current one, or the change would pile up
    // frame after frame. A base of 180 stays within 171 to 216.
    car->handlingCoefficient = std::clamp(baseHandling + pDiff, 0.95f * baseHandling, 1.2f * baseHandling);
    car->pushFix = Lerp(car->pushFix, boost, 0.1f);
    const float theirs = opponent ? opponent->no2() : 0;
    oppBoost = std::clamp(oppBoost + dt * theirs - dt, 0.0f, 5.0f);
}

void AIDriver::JumpAhead() {
    if (!(pDiff > 20 * ediff + 100)) return;
    if (!Randomly::Chance(0.3f * boostDamp / (10 * oppBoost + 2 * ediff + 1 + boost))) return;
    const float s = sample.distance;
    // Covers about a tenth of the gap: a car 200 behind lands some 20 further on.
    const float at = s + (PlayerDistance() - s) * Clamp01(0.1f + 0.02f * Randomly::probability());
    const CurveSample j = track->GetSampleAtDistance(std::clamp(at, 0.0f, track->Length()));
    const Vector3 p = j.location + j.up + Vector3(0, 0.5f, 0);
    if (car->motor && car->motor->body) car->motor->body->SetPosition(p);
    car->Align(j.tangent, j.up);
    boost = adjust.high * (boostDamp - end + 0.25f * ediff);
    ++jumps;
}

void AIDriver::Ghost() {
    if (car->motor) car->motor->SetLayers(pDiff > 16 ? ghostLayer : regularLayer);
}

void AIDriver::UseNitro(float dt) {
    if (!(car->no2() < 0.1f)) return;
    const float share = PlayerDistance() / length_;
    // The draw comes before the gap test below, so it uses a random number even when that test
    // then fails. With `pDiff` at 20, two charges and the player half way, the chance is 2.5 * dt;
    // with no charges it is 0.
    if (!Randomly::Chance(dt * std::max(pDiff, 1.0f) * static_cast<float>(nitroCount) * share * share * 0.25f)) return;
    if (!(pDiff > 20 || (-20 < pDiff && pDiff < 5))) return;
    car->AddNO2(5);
    --nitroCount;
}

bool AIDriver::Blocked(const Vector3& point) const {
    const Vector3 from = car->motor ? car->motor->position() : car->transform().position();
    return Physics::Raycast(Ray(from, point - from), 5, avoid);
}

void AIDriver::AvoidObstacles(float dt) {
    // The fan and its blocked checks change no layer.
    const Physics::HeldLayers held;
    const CurveSample& S = sample;
    const Vector3 o = transform().position();
    const Vector3 carPosition = car->transform().position();
    const Vector3 v = car->motor ? car->motor->velocity() : Vector3(0);
    const float along = glm::dot(o - S.location, S.tangent);
    avoiding = o + 2.0f * transform().forward();
    Vector3 lateral(0);

    const int k = Utility::Math::Round(1 - end);
    const int n = rayCount + k;
    if (n >= 1) {
        // Whole-number division: 16 rays give a step of 2 and `a` from -30 to 30, while 17 give a
        // step of 1 and -16 to 16, so the fan becomes narrower and denser once the extra ray
        // joins.
        const int step = 32 / n;
        float best = 0;
        const float upness = 1 - std::fabs(S.tangent.y);
        const float speedNow = car->Speed;
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>((2 * i - rayCount - k + 1) * step);
            const float reach =
                upness * ((50 - 20 * std::fabs(_dx)) / (std::max(0.1f * (std::fabs(a) - 10), 0.0f) + 1) +
                          0.25f * speedNow + 2.5f);
            const Vector3 P = S.location + (along + 1) * S.tangent + 0.33f * a * S.binormal + 0.67f * S.up;
            const Vector3 D = P - carPosition - 2 * dt * v;
            const float c = 1 + glm::dot(D, D) / 100;
            const float weight = 1 + 0.005f * c + 0.1f * std::fabs(a);
            const Ray ray(P + 0.5f * S.up - 0.08f * c * S.tangent, S.tangent);
            RaycastHit hit;
            if (reach > 0 && Physics::Raycast(ray, hit, reach, desire | avoid, QueryTriggerInteraction::Collide)) {
                const Rigidbody* rb = hit.rigidbody.get();
                // A body pulling away raises the lane's score, one closing in lowers it.
                const float w = rb ? 0.5f * glm::dot(rb->velocity() - v, ray.direction) : 0;
                float score = (w + hit.distance) / weight;
                if ((desire & (1 << layerOf(hit))) != 0) {
                    lateral = CarMath::ProjectOnUnit(hit.point - o, S.binormal);
                    score += 100;
                }
                if (score > best) {
                    best = score;
                    const Vector3 T = ray.origin + ray.direction * (10 * speedNow * dt + 16);
                    // Returning here skips the smoothing at the end and its random draw, so
                    // `target` keeps its last value and Steer goes on aiming there.
                    if (Blocked(T)) return;
                    avoiding = T;
                    drive += 0.5f;
                }
            } else {
                const float score = reach / weight;
                if (score > best) {
                    best = score;
                    const Vector3 T =
                        ray.origin + ray.direction * (2 * std::fabs(along) + 10 + dt * speedNow * (10 - 2 * drive));
                    if (Blocked(T)) return;
                    avoiding = T;
                }
            }
        }
    }
    drive = Lerp(drive, 0.75f - 0.25f * Randomly::probability(), 0.05f);
    target = Lerp(target, avoiding + lateral, 0.67f);
}

}  // namespace Racer
