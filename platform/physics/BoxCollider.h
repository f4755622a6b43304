#pragma once
#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    // Local to the object, scaled by its transform.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace Platform
