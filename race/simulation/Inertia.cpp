/*
 * Each physics step turns the body's velocity into a smoothed lag vector, then displaces the chain
 * members from their recorded rest poses. Start, Link and Unlink re-record those poses, so both
 * pose lists match the chain index for index. Working from the rest pose keeps displacements from
 * piling up.
 */
#include "race/simulation/Inertia.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/simulation/CarMath.h"

using namespace Platform;

namespace Racer {

void Inertia::Link(Transform* t) {
    chain.emplace_back(t);
    Record();
}

void Inertia::Unlink(Transform* t) {
    chain.erase(std::remove_if(chain.begin(), chain.end(), [t](const Ref<Transform>& r) { return r.get() == t; }),
                chain.end());
    Record();
}

void Inertia::Start() {
    Record();
}

void Inertia::Record() {
    initPos.clear();
    initRot.clear();
    for (auto& member : chain) {
        // An empty reference still gets an entry, or later members would read their neighbour's
        // pose.
        initPos.push_back(member ? member->localPosition : Vector3(0));
        initRot.push_back(member ? member->localRotation : Math3D::Identity());
    }
}

float Inertia::Jitter() {
    // xorshift32: cheap, never zero from a non-zero start.
    jitter_ ^= jitter_ << 13;
    jitter_ ^= jitter_ >> 17;
    jitter_ ^= jitter_ << 5;
    return static_cast<float>(jitter_ >> 8) / static_cast<float>(0xFFFFFF);
}

void Inertia::FixedUpdate() {
    if (!body) return;
    const float dt = Time::deltaTime();
    const Vector3 velocity = body->velocity();
    // Uses _v before the next line moves it toward the current velocity; swapped, the lag would
    // shrink.
    vector = CarMath::Lerp(vector, _v - velocity, 0.15f);
    _v = CarMath::Lerp(_v, velocity, 0.4f);

    const size_t n = std::min(chain.size(), initPos.size());
    // With exponent 1.5, two members get c = 1.5 and 2.25; a lone member gets 2.5.
    const float step = exponent + (chain.size() == 1 ? 1.0f : 0.0f);
    const Vector3 up = transform().up();
    float c = 1;
    for (size_t k = 0; k < n; ++k) {
        const float i = static_cast<float>(k + 1);
        c *= step;
        const float a = amount * (0.9f + Jitter() / 5);
        Transform* member = chain[k].get();
        if (!member) continue;
        // The cap grows with depth, 0.1 then 0.2, and applies before c and a scale the push.
        const Vector3 d = CarMath::ClampLength(Vector3(vector.x, 0.4f * vector.y, vector.z) * dt, i / 10);
        member->localPosition = initPos[k] + member->InverseTransformDirection(d * c * a);
        if (!rotation) continue;
        float theta = 0;
        if (Transform* parent = member->parent()) {
            const Vector3 right = member->right();
            const Vector3 toParent = parent->position() - member->position();
            theta = Math3D::Angle(right, toParent);
            if (glm::dot(glm::cross(right, toParent), up) < 0) theta = -theta;
        }
        member->localRotation = Math3D::AngleAxis(c * amount * theta / 50, Vector3(0, 1, 0)) * initRot[k];
    }
}

}  // namespace Racer
