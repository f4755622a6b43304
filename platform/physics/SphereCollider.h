#pragma once
#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    // Local to the object; the radius scales with the largest axis of the object's scale.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace Platform
