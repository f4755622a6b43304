#pragma once
// Base of the collider components. A collider joins the physics world while enabled; without
// a rigid body above it in the hierarchy it is static, otherwise it becomes part of the
// nearest rigid body's compound shape. Shape edits are picked up before the next step or query.
#include <cstdint>
#include <memory>

#include "platform/mesh/Mesh.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Mesh };

    ~Collider() override;

    Kind kind() const { return kind_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // None means the default surface (friction 0.6, no bounce).
    const PhysicsMaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterialPtr m);
    const PhysicsMaterialPtr& material() const { return material_; }
    void SetMaterial(PhysicsMaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // The rigid body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the physics world last built it.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Kind k) : kind_(k) {}
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    Kind kind_;
    bool isTrigger_ = false;
    PhysicsMaterialPtr material_;
    std::weak_ptr<PhysicsWorld> world_;
    PhysicsBody* body_ = nullptr;  // the Bullet object it belongs to, while registered
    int childIndex_ = 0;           // its place in that object's compound
    // Order of registration in its world: orders the two sides of a contact pair the same way
    // in every run, whatever addresses the colliders got.
    std::uint64_t serial_ = 0;
    bool registered_ = false;
};

}  // namespace Platform
