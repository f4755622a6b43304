#pragma once
// A simulated body. The colliders on its object and on child objects (down to the next rigid
// body) form its shape. Velocities in units per second, angular velocity in radians per second.
#include <memory>
#include <optional>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
    Force = 0,           // mass × distance / time², over the step
    Acceleration = 1,    // distance / time², over the step, ignores mass
    Impulse = 2,         // mass × distance / time, at once
    VelocityChange = 3,  // distance / time, at once, ignores mass
};

// Freeze flags, world axes.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    // Read every step: per step v *= 1 / (1 + dt · drag), the same for the angular velocity.
    float drag = 0;
    float angularDrag = 0.05f;
    // The angular speed is clamped to this after each solve (radians per second).
    float maxAngularVelocity = 7;
    bool useGravity = true;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);
    int constraints() const { return constraints_; }
    void SetConstraints(int c);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool f);
    CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Local to the body's object. Computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body's pose in the simulation; setting it teleports (the transform follows).
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Kinematic bodies travel there during the next step (pushing what is in the way);
    // dynamic ones are placed there at the start of the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    PhysicsWorld* Live() const;  // the physics world, brought up to date; null while out of it

    float mass_ = 1;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
    std::optional<Vector3> comOverride_;
    // Kept while the body is not in the world.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    std::weak_ptr<PhysicsWorld> world_;
    PhysicsBody* body_ = nullptr;
    bool registered_ = false;
};

}  // namespace Platform
