// Body rebuild: groups the registered colliders into Bullet objects (a rigid body with the
// compound of its solid colliders, or one object per other collider) and rebuilds the objects
// that registrations and edits left dirty.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/mesh/Mesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Platform {

void PhysicsWorldImpl::RemoveFromWorld(PhysicsBody& b) {
    if (b.inWorld && b.body) dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorldImpl::AddToWorld(PhysicsBody& b) {
    if (!b.body || b.inWorld) return;
    dynamics->addRigidBody(b.body.get());
    b.inWorld = true;
}

void PhysicsWorldImpl::DestroyBody(PhysicsBody& b) {
    RemoveFromWorld(b);
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == &b; });
    if (it != bodies.end()) bodies.erase(it);
}

namespace {
Rigidbody* FindOwner(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components()) {
            if (comp->destroyPending()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
        }
    return nullptr;
}
}  // namespace

void PhysicsWorldImpl::Regroup() {
    structureDirty = false;
    std::unordered_map<const Rigidbody*, std::vector<Collider*>> solids;
    std::vector<std::pair<Collider*, Rigidbody*>> lone;
    std::unordered_set<const Rigidbody*> registeredRbs(rigidbodies.begin(), rigidbodies.end());
    for (Collider* c : colliders) {
        Rigidbody* rb = FindOwner(*c);
        if (rb && !registeredRbs.count(rb)) rb = nullptr;
        if (rb && !c->isTrigger())
            solids[rb].push_back(c);
        else
            lone.emplace_back(c, rb);
    }
    for (auto& b : bodies) b->alive = false;
    auto make = [&]() {
        bodies.push_back(std::make_unique<PhysicsBody>());
        return bodies.back().get();
    };
    for (Rigidbody* rb : rigidbodies) {
        auto& list = solids[rb];
        PhysicsBody* b = rb->body_;
        if (!b) {
            b = make();
            b->rb = rb;
            rb->body_ = b;
        }
        if (b->colliders != list) {
            b->colliders = list;
            b->dirty = true;
        }
        b->alive = true;
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->body_ = b;
            list[i]->childIndex_ = static_cast<int>(i);
        }
    }
    for (auto& [c, rb] : lone) {
        PhysicsBody* b = c->body_;
        const bool reuse =
            b && !b->alive && !b->compound() && b->colliders.size() == 1 && b->colliders[0] == c && b->attached == rb;
        if (!reuse) {
            b = make();
            b->colliders = {c};
            b->attached = rb;
            b->dirty = true;
        }
        b->alive = true;
        c->body_ = b;
        c->childIndex_ = 0;
    }
    std::vector<PhysicsBody*> dead;
    for (auto& b : bodies)
        if (!b->alive) dead.push_back(b.get());
    for (PhysicsBody* b : dead) DestroyBody(*b);
    anyDirty = true;
}

void PhysicsWorldImpl::RebuildBody(PhysicsBody& b) {
    b.dirty = false;
    Vector3 vel(0), ang(0);
    int activation = ACTIVE_TAG;
    const bool had = b.body != nullptr;
    if (had) {
        vel = FromBt(b.body->getLinearVelocity());
        ang = FromBt(b.body->getAngularVelocity());
        activation = b.body->getActivationState();
        RemoveFromWorld(b);
    } else if (b.rb) {
        vel = b.rb->velocity_;
        ang = b.rb->angularVelocity_;
    }
    b.body.reset();
    b.shape.reset();
    b.childShapes.clear();
    b.meshes.clear();
    b.childRelative.clear();

    Transform& src = b.source();
    const Matrix4x4 m = src.localToWorldMatrix();
    Vector3 pos, scale;
    Quaternion rot;
    Decompose(m, pos, rot, scale);
    b.lastMatrix = m;
    b.lastScale = scale;
    b.layer = src.gameObject().layer;
    b.meshVersion = 0;

    float massBt = 0;
    btVector3 inertia(0, 0, 0);
    if (b.compound()) {
        Rigidbody& rb = *b.rb;
        b.kinematic = rb.isKinematic();
        b.trigger = false;
        auto comp = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
        struct Child {
            btTransform local;
            float volume = 0;
            btCollisionShape* shape = nullptr;
        };
        std::vector<Child> kids;
        float totalVolume = 0;
        Vector3 weighted(0);
        for (Collider* c : b.colliders) {
            Child k;
            Matrix4x4 rel(1.0f);
            Vector3 cScale = scale;
            if (c && &c->gameObject() != &rb.gameObject()) {
                rel = RelativeMatrix(c->transform(), src);
                cScale = c->transform().lossyScale();
            }
            b.childRelative.push_back(rel);
            Vector3 relPos, relScale;
            Quaternion relRot;
            Decompose(rel, relPos, relRot, relScale);
            ShapeBuild sb;
            if (c) sb = BuildShape(*c, cScale, b, b.kinematic, false);
            if (c && c->kind() == Collider::Kind::Mesh) {
                auto& mesh = static_cast<MeshCollider*>(c)->sharedMesh();
                if (mesh) b.meshVersion += mesh->version();
            }
            if (!sb.shape) sb.shape = std::make_unique<btEmptyShape>();
            const Vector3 childPos = scale * relPos + relRot * sb.center;
            k.local = btTransform(ToBt(relRot), ToBt(childPos));
            k.volume = sb.volume;
            k.shape = sb.shape.get();
            totalVolume += sb.volume;
            weighted += childPos * sb.volume;
            b.childShapes.push_back(std::move(sb.shape));
            kids.push_back(k);
        }
        if (rb.comOverride_)
            b.com = *rb.comOverride_;
        else
            b.com = totalVolume > 0 ? weighted / totalVolume : Vector3(0);
        const btVector3 com = ToBt(b.com);
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (auto& k : kids) {
            btTransform t = k.local;
            t.setOrigin(t.getOrigin() - com);
            comp->addChildShape(t, k.shape);
            if (totalVolume <= 0 || k.volume <= 0) continue;
            const float mi = rb.mass() * k.volume / totalVolume;
            btVector3 li(0, 0, 0);
            k.shape->calculateLocalInertia(mi, li);
            const btMatrix3x3& r = t.getBasis();
            btMatrix3x3 local(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
            btMatrix3x3 rotated = r * local * r.transpose();
            const btVector3 d = t.getOrigin();
            // Parallel axis: m (|d|² I − d dᵀ).
            const float d2 = d.length2();
            btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                              -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                              -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
            for (int i = 0; i < 3; ++i) tensor[i] += rotated[i] + shift[i] * mi;
        }
        if (b.kinematic) {
            massBt = 0;
        } else {
            massBt = rb.mass();
            inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
            if (totalVolume <= 0) inertia = btVector3(1, 1, 1) * (massBt / 6.0f);  // a unit cube
            inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
        }
        b.shape = std::move(comp);
    } else {
        Collider& c = *b.colliders.at(0);
        b.trigger = c.isTrigger();
        b.kinematic = b.attached != nullptr;
        ShapeBuild sb = BuildShape(c, scale, b, true, true);
        if (c.kind() == Collider::Kind::Mesh && static_cast<MeshCollider&>(c).sharedMesh())
            b.meshVersion = static_cast<MeshCollider&>(c).sharedMesh()->version();
        if (!sb.shape) return;  // logged; nothing to collide with until the collider is fixed
        b.offset = sb.center;
        b.shape = std::move(sb.shape);
    }

    btRigidBody::btRigidBodyConstructionInfo ci(massBt, nullptr, b.shape.get(), inertia);
    ci.m_friction = DefaultMaterial().dynamicFriction;
    ci.m_restitution = 0;
    ci.m_linearDamping = 0;
    ci.m_angularDamping = 0;
    ci.m_linearSleepingThreshold = 0.1f;
    ci.m_angularSleepingThreshold = 0.1f;
    b.body = std::make_unique<btRigidBody>(ci);
    btRigidBody& body = *b.body;
    body.setUserPointer(&b);
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform tr = BodyTransform(b, pos, rot);
    body.setWorldTransform(tr);
    body.setInterpolationWorldTransform(tr);
    if (b.kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    if (b.rb) {
        Rigidbody& rb = *b.rb;
        const int k = rb.constraints();
        body.setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                       k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                       k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        body.setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                        k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                        k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        if (!b.kinematic) {
            body.setLinearVelocity(ToBt(vel));
            body.setAngularVelocity(ToBt(ang));
            if (had && activation == ISLAND_SLEEPING) body.setActivationState(ISLAND_SLEEPING);
        }
        if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous) {
            btVector3 mn, mx;
            b.shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 ext = (mx - mn) * 0.5f;
            const float r = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
            body.setCcdMotionThreshold(r * 0.5f);
            body.setCcdSweptSphereRadius(r * 0.8f);
        }
    }
    AddToWorld(b);
}

void PhysicsWorldImpl::Build() {
    if (structureDirty) Regroup();
    if (!anyDirty) return;
    anyDirty = false;
    std::vector<PhysicsBody*> todo;
    for (auto& b : bodies)
        if (b->dirty) todo.push_back(b.get());
    for (PhysicsBody* b : todo) RebuildBody(*b);
}

}  // namespace Platform
