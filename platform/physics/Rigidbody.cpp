/*
 * Keeps a component's settings and motion state on one side and its Bullet body on the other, and
 * lets callers use the same methods whether or not that body exists. Enabling registers the
 * component with the current world's physics. Methods that need the simulation go through Live(),
 * which runs Build first, and then test body_. With a body present, reads come from Bullet;
 * otherwise they fall back to the stored velocities or the object's transform. Setters that change
 * how the body is built store the value and mark the component dirty instead of editing Bullet
 * directly.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Platform {

namespace {
// Null both when there is no body record and when the record holds no Bullet body, so callers need
// one test before they touch body_.
btRigidBody* BodyOf(PhysicsBody* b) {
    return b ? b->body.get() : nullptr;
}
}  // namespace

// The weak handle fails to lock if the physics world was destroyed first, and then there is
// nothing to unregister from.
Rigidbody::~Rigidbody() {
    if (registered_)
        if (auto pw = world_.lock()) pw->Unregister(*this);
}

void Rigidbody::OnEnable() {
    World* w = World::TryCurrent();
    if (!w) return;
    PhysicsWorld& pw = PhysicsWorld::Of(*w);
    world_ = pw.weak_from_this();
    pw.Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto pw = world_.lock()) pw->Unregister(*this);
}

// Call this before reading body_, since Build runs here, even from const getters. The returned
// pointer does not own the world, so use it at once and don't store it.
PhysicsWorld* Rigidbody::Live() const {
    auto pw = world_.lock();
    if (!pw || !registered_) return nullptr;
    pw->Build();
    return pw.get();
}

void Rigidbody::SetMass(float m) {
    // Bullet treats zero mass as a static body, so zero and negative values become 1e-7 to keep
    // the body movable.
    mass_ = std::max(m, 1e-7f);
    if (auto pw = world_.lock()) pw->MarkDirty(*this);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (isKinematic_ == k) return;
    // Velocities are copied out before the flag changes. body_->kinematic is the state the body
    // was built with, so only the motion of a dynamic body is captured.
    if (Live() && BodyOf(body_) && !body_->kinematic) {
        velocity_ = FromBt(body_->body->getLinearVelocity());
        angularVelocity_ = FromBt(body_->body->getAngularVelocity());
    }
    isKinematic_ = k;
    if (auto pw = world_.lock()) {
        pw->MarkDirty(*this);
        // Kinematic and dynamic bodies pair differently in the broadphase.
        pw->impl().structureDirty = true;
    }
}

void Rigidbody::SetConstraints(int c) {
    constraints_ = c;
    if (!Live()) return;
    if (btRigidBody* b = BodyOf(body_)) {
        // A factor of 0 blocks an axis and 1 leaves it free: FreezePositionY alone gives (1, 0,
        // 1), so a velocity of (3, -2, 1) becomes (3, 0, 1) below.
        b->setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                     c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                     c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        b->setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                      c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                      c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        // Frozen axes stop at once.
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}

void Rigidbody::SetFreezeRotation(bool f) {
    // Position flags survive both ways. With FreezePositionY (4) set, freezing gives 4 | 112 = 116
    // and unfreezing returns to 4. Unfreezing also clears a rotation axis that was frozen on its
    // own.
    SetConstraints(f ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                     : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    if (ccd_ == m) return;
    ccd_ = m;
    if (auto pw = world_.lock()) pw->MarkDirty(*this);
}

Vector3 Rigidbody::velocity() const {
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Stored first, so the value is kept when there is no body or it is kinematic.
    velocity_ = v;
    if (!Live()) return;
    if (btRigidBody* b = BodyOf(body_); b && !body_->kinematic) {
        b->setLinearVelocity(ToBt(v));
        // A sleeping body is not moved by the solver, so a nonzero velocity must wake it. Setting
        // zero lets it sleep on.
        if (Math3D::SqrMagnitude(v) > 0) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!Live()) return;
    if (btRigidBody* b = BodyOf(body_); b && !body_->kinematic) {
        b->setAngularVelocity(ToBt(w));
        if (Math3D::SqrMagnitude(w) > 0) b->activate(true);
    }
}

Vector3 Rigidbody::centerOfMass() const {
    if (comOverride_) return *comOverride_;
    if (Live() && body_) return body_->com;
    return Vector3(0);
}

void Rigidbody::SetCenterOfMass(const Vector3& c) {
    comOverride_ = c;
    if (auto pw = world_.lock()) pw->MarkDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    comOverride_.reset();
    if (auto pw = world_.lock()) pw->MarkDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass, so no offset is added here.
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) return FromBt(b->getWorldTransform().getOrigin());
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) {
            const btTransform& tr = b->getWorldTransform();
            // Undoes the centre of mass offset to get the object's origin. With the body at (0, 5,
            // 0), no rotation and com (0, 1, 0), the result is (0, 4, 0).
            return FromBt(tr.getOrigin()) - glm::normalize(FromBt(tr.getRotation())) * body_->com;
        }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) return glm::normalize(FromBt(b->getWorldTransform().getRotation()));
    return transform().rotation();
}

namespace {
// Teleports body and object together. The interpolation pose is set too, so no blend from the old
// place remains, and the bounds are refreshed so the broadphase sees the new one. lastMatrix must
// be read after both transform writes to match the final pose.
void Place(PhysicsWorld& pw, Rigidbody& rb, PhysicsBody& body, const Vector3& p, const Quaternion& q) {
    const btTransform tr = pw.impl().BodyTransform(body, p, q);
    body.body->setWorldTransform(tr);
    body.body->setInterpolationWorldTransform(tr);
    if (body.dynamic()) body.body->activate(true);
    pw.impl().dynamics->updateSingleAabb(body.body.get());
    rb.transform().SetPosition(p);
    rb.transform().SetRotation(q);
    body.lastMatrix = rb.transform().localToWorldMatrix();
}
}  // namespace

void Rigidbody::SetPosition(const Vector3& p) {
    PhysicsWorld* pw = Live();
    if (pw && BodyOf(body_))
        Place(*pw, *this, *body_, p, rotation());
    else
        transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    PhysicsWorld* pw = Live();
    if (pw && BodyOf(body_))
        Place(*pw, *this, *body_, position(), glm::normalize(q));
    else
        transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Only the target is stored here, so a later call before the step replaces it. Without a body
    // the object moves at once.
    if (Live() && BodyOf(body_))
        movePosition_ = p;
    else
        transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (Live() && BodyOf(body_))
        moveRotation_ = glm::normalize(q);
    else
        transform().SetRotation(q);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Live()) return;
    btRigidBody* b = BodyOf(body_);
    if (!b || body_->kinematic) return;
    const btVector3 f = ToBt(force);
    // Multiplying by the mass cancels Bullet's division by it. At mass 4, a 10 along y adds 2.5 to
    // the speed as Impulse, but 10 as VelocityChange (impulse 40).
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass_);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Live()) return;
    btRigidBody* b = BodyOf(body_);
    if (!b || body_->kinematic) return;
    // Bullet expects the offset from the centre of mass in world axes. With the centre at (0, 1,
    // 0), pushing at (2, 1, 0) gives (2, 0, 0), and a force of (0, 0, 3) there yields the torque
    // (0, -6, 0).
    const btVector3 rel = ToBt(position) - b->getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass_, rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    PhysicsWorld* pw = Live();
    if (!pw) return;
    btRigidBody* b = BodyOf(body_);
    if (!b || body_->kinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        // These two ignore the inertia: the angular velocity changes by t (× the step).
        case ForceMode::Acceleration:
            // setAngularVelocity bypasses the angular factor, so it is applied by hand to keep
            // frozen axes still. With a step of 0.02, a 10 about y adds 0.2 radians per second.
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor() * pw->impl().stepDt);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (Live())
        if (btRigidBody* b = BodyOf(body_))
            return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getWorldTransform().getOrigin()));
    // Same rule from the stored values: linear velocity plus spin × offset. A spin of (0, 2, 0) at
    // offset (1, 0, 0) adds (0, 0, -2).
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::WakeUp() {
    if (!Live()) return;
    if (btRigidBody* b = BodyOf(body_); b && !body_->kinematic) b->activate(true);
}

void Rigidbody::Sleep() {
    if (!Live()) return;
    if (btRigidBody* b = BodyOf(body_); b && !body_->kinematic) {
        // Velocities are cleared first, otherwise the body would resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body never counts as sleeping, whatever its activation state.
    if (Live())
        if (btRigidBody* b = BodyOf(body_)) return !body_->kinematic && b->getActivationState() == ISLAND_SLEEPING;
    return false;
}

}  // namespace Platform
