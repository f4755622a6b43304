#pragma once
// What a collision callback receives about the other party of a contact.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Ref.h"

namespace Platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points from the other collider towards this one (the push this side receives).
    Vector3 normal{0, 1, 0};
    float separation = 0;  // negative while penetrating
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<Rigidbody> rigidbody;    // the other's rigid body, none for a static collider
    Ref<GameObject> gameObject;  // the other collider's object
    std::vector<ContactPoint> contacts;
    // Velocity of the other minus this one's, before the step that made the contact.
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied to this side during the step.
    Vector3 impulse{0, 0, 0};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    Transform* transform() const;  // of the other's rigid body when it has one, else its collider's
};

}  // namespace Platform
