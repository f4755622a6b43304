#pragma once
// Makes a chain of loose body parts lag behind the rigid body's accelerations: each member is
// pushed against the smoothed change of velocity and swung about its up, deeper members more.
// The members' small random share comes from the component's own sequence, not the engine's
// generator, so decorations never shift the draws a race is decided by.
#include <cstdint>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class Inertia : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Rigidbody> body;
    float amount = 1;
    float exponent = 1;
    bool rotation = true;
    Platform::Vector3 vector{0, 0, 0};  // smoothed inertial acceleration
    std::vector<Platform::Ref<Platform::Transform>> chain;
    std::vector<Platform::Vector3> initPos;
    std::vector<Platform::Quaternion> initRot;
    Platform::Vector3 _v{0, 0, 0};  // smoothed velocity

    void Link(Platform::Transform* t);
    void Unlink(Platform::Transform* t);

    void Start() override;
    void FixedUpdate() override;

private:
    void Record();
    // The next of the component's own uniform values in [0, 1].
    float Jitter();
    std::uint32_t jitter_ = 0x9E3779B9u;
};

}  // namespace Racer
