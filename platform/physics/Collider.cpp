/*
 * Connects a collider component to the physics world of the World in which it was enabled, and
 * reports edits that change its shape. Only a weak reference to that world is kept and it is
 * locked before each use, so a collider that outlives the world does nothing or returns an empty
 * answer. Shape setters just store the value and mark the collider dirty; attachedRigidbody() and
 * bounds() call Build() first, so they already reflect pending edits.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

namespace Platform {

Collider::~Collider() {
    // PhysicsBody holds plain collider pointers, so a collider destroyed while still registered
    // must be taken out here.
    if (registered_)
        if (auto pw = world_.lock()) pw->Unregister(*this);
}

void Collider::OnEnable() {
    World* w = World::TryCurrent();
    if (!w) return;
    PhysicsWorld& pw = PhysicsWorld::Of(*w);
    world_ = pw.weak_from_this();
    pw.Register(*this);
}

void Collider::OnDisable() {
    if (auto pw = world_.lock()) pw->Unregister(*this);
}

void Collider::MarkShapeDirty() {
    if (auto pw = world_.lock()) pw->MarkDirty(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    MarkShapeDirty();
}

// Read by the contact callback as contacts appear, so no rebuild is needed.
void Collider::SetSharedMaterial(PhysicsMaterialPtr m) {
    material_ = std::move(m);
}

Rigidbody* Collider::attachedRigidbody() const {
    auto pw = world_.lock();
    if (!pw || !registered_) return nullptr;
    pw->Build();
    return body_ ? body_->owner() : nullptr;
}

Bounds Collider::bounds() const {
    Bounds out;
    auto pw = world_.lock();
    if (!pw || !registered_) return out;
    pw->Build();
    // A body whose shape could not be built has no Bullet object; the caller then gets a default
    // Bounds.
    if (!body_ || !body_->body) return out;
    btVector3 mn, mx;
    const btTransform& tr = body_->body->getWorldTransform();
    if (body_->compound()) {
        auto* comp = static_cast<btCompoundShape*>(body_->shape.get());
        if (childIndex_ < 0 || childIndex_ >= comp->getNumChildShapes()) return out;
        comp->getChildShape(childIndex_)->getAabb(tr * comp->getChildTransform(childIndex_), mn, mx);
    } else {
        body_->shape->getAabb(tr, mn, mx);
    }
    // Bullet returns corners: 1 to 5 on an axis gives center 3 and extents 2.
    out.center = FromBt((mn + mx) * 0.5f);
    out.extents = FromBt((mx - mn) * 0.5f);
    return out;
}

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeDirty();
}
void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    MarkShapeDirty();
}
void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    MarkShapeDirty();
}
void SphereCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}
void MeshCollider::SetSharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    MarkShapeDirty();
}
void MeshCollider::SetConvex(bool c) {
    if (convex_ == c) return;
    convex_ = c;
    MarkShapeDirty();
}

}  // namespace Platform
