#pragma once
// Moves and turns its object after a follow target and a look-at target, at the per-axis rates
// of its configuration, plus live offsets that others (the race car) write and that it eases
// into. Works in the callback its phase names.
#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "race/simulation/FollowerConfig.h"

namespace Racer {

class Follower : public Platform::Behaviour {
public:
    enum class State : std::int32_t { Waiting = 0, Following = 1 };
    enum class UpdatePhase : std::int32_t { Normal = 0, Late = 1, Fixed = 2 };

    State state = State::Waiting;
    UpdatePhase phase = UpdatePhase::Normal;
    FollowerConfigPtr config;
    Platform::Ref<Platform::Transform> followTarget;
    Platform::Ref<Platform::Transform> lookAtTarget;
    Platform::Vector3 positionOffset{0, 0, 0};
    Platform::Vector3 rotationOffset{0, 0, 0};
    float followMultiplier = 1;
    float lookAtMultiplier = 1;
    Platform::Vector3 _positionOffset{0, 0, 0};
    Platform::Vector3 _rotationOffset{0, 0, 0};
    float speedCoeff = 0;

    void Follow(Platform::Transform* t);
    void LookAt(Platform::Transform* t);
    // Freezes where it is: disabled, waiting, no speed.
    void Stop();
    void Resume();
    // Snaps to the wanted position and rotation at once.
    void ApplyTransform();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // One update with the delta time dt.
    void Work(float dt);

    // Where it wants to be and what it wants to look at (each needs its target).
    Platform::Vector3 WantedPosition() const;
    Platform::Vector3 LookPoint() const;

private:
    void Move(float dt);
    void Turn(float dt);
    bool warned_ = false;
};

}  // namespace Racer
