#pragma once
// The race car's rigid body and its collision response. It lives on its own object, detached
// from the car at set-up: a body with frozen rotation carrying a sphere to roll on and a box
// hitbox that the car turns and places every physics step.
#include "platform/math/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "utility/scheduling/Task.h"

namespace Racer {

class RaceCar;
class Hull;

class Motor : public Platform::Behaviour {
public:
    // Colliders on this layer are passed through without a response.
    static constexpr int kIgnoredLayer = 15;

    Platform::Ref<RaceCar> car;
    Platform::Ref<Platform::BoxCollider> hitbox;
    Platform::Ref<Platform::SphereCollider> sphere;
    Platform::Ref<Platform::Rigidbody> body;  // found on the same object at Setup
    // The car's own forces are applied only while true.
    bool isRunning = false;

    Platform::BoxCollider* Hitbox() const { return hitbox.get(); }
    Platform::Vector3 position() const { return body->position(); }
    Platform::Quaternion rotation() const { return body->rotation(); }
    Platform::Vector3 velocity() const { return body->velocity(); }
    float drag() const { return body->drag; }
    float mass() const { return body->mass(); }
    float maxAngularVelocity() const { return body->maxAngularVelocity; }

    // Takes the body, lifts its angular speed limit, detaches this object into world space
    // and starts running.
    void Setup();
    // The hitbox looks along `forward` with up `up` and stands at `point` - dt x velocity.
    void Align(const Platform::Vector3& forward, const Platform::Vector3& up, const Platform::Vector3& point);
    // The hitbox takes the hull's size and centre.
    void UpdateBounds(const Hull& hull);
    // Puts the hitbox's and the sphere's objects on layer `layer`.
    void SetLayers(int layer);
    // No own forces and a free rotation for factor x 0.01 s.
    void Brake(float factor);

    void OnCollisionEnter(const Platform::Collision& collision) override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    Utility::Scheduling::Task brake_;
    int brakes_ = 0;
};

}  // namespace Racer
