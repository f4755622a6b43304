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

// The inWorld flag makes a second call harmless. The Bullet body itself stays allocated; only its
// place in the dynamics world is given up.
void PhysicsWorldImpl::RemoveFromWorld(PhysicsBody& b) {
    if (b.inWorld && b.body) dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorldImpl::AddToWorld(PhysicsBody& b) {
    // A body whose collider gave no shape has no Bullet object, and Bullet must not be handed the
    // same body twice.
    if (!b.body || b.inWorld) return;
    dynamics->addRigidBody(b.body.get());
    b.inWorld = true;
}

// Frees b, so the caller must not touch it afterwards. Bullet holds a plain pointer to the rigid
// body and has to let go of it before the erase destroys it. The lists derived from bodies hold
// plain pointers too, hence the dirty flag.
void PhysicsWorldImpl::DestroyBody(PhysicsBody& b) {
    RemoveFromWorld(b);
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == &b; });
    if (it != bodies.end()) bodies.erase(it);
    bodyListsDirty = true;
}

// Rebuilds the two lists derived from bodies. fixedLayers stores the addresses of the objects'
// layer fields, not their values, so a later layer change is seen without a rebuild. The held mask
// was computed from the old list and is dropped with it.
void PhysicsWorldImpl::RefreshBodyLists() {
    if (!bodyListsDirty) return;
    bodyListsDirty = false;
    heldValid = false;
    movingBodies.clear();
    fixedLayers.clear();
    // A body's owner is set when it is made and never changes; one that no rigid body carries
    // has a single collider.
    for (auto& b : bodies) {
        if (b->owner())
            movingBodies.push_back(b.get());
        else if (!b->colliders.empty() && b->colliders[0])
            fixedLayers.push_back(&b->colliders[0]->gameObject().layer);
    }
    // Objects with several fixed colliders are read once.
    std::sort(fixedLayers.begin(), fixedLayers.end());
    // std::unique removes only neighbouring duplicates, which is why the addresses are sorted
    // first.
    fixedLayers.erase(std::unique(fixedLayers.begin(), fixedLayers.end()), fixedLayers.end());
}

// Tells whether any collider without a rigid body is on a layer in mask. Outside a hold it reads
// the layers at each call and stops at the first match; inside one it tests a mask gathered once.
bool PhysicsWorldImpl::AnyFixedOn(int mask) {
    RefreshBodyLists();
    const auto m = static_cast<std::uint32_t>(mask);
    if (layersHeld > 0) {
        // Nothing changes a layer meanwhile: the layers are read once for all the casts.
        if (!heldValid) {
            heldLayers = 0;
            // Layers 0 and 8, for example, give the mask 0x101. The & 31 keeps the shift within
            // the 32 bits, and the unsigned 1 makes layer 31 valid as well.
            for (const int* layer : fixedLayers) heldLayers |= 1u << (*layer & 31);
            heldValid = true;
        }
        return (heldLayers & m) != 0;
    }
    for (const int* layer : fixedLayers)
        if (m & (1u << (*layer & 31))) return true;
    return false;
}

namespace {
// Climbs from the collider's own object towards the root, so the nearest rigid body wins. One that
// is inactive, disabled or being destroyed is passed over, and a rigid body further up can then
// own the collider.
Rigidbody* FindOwner(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components()) {
            if (comp->destroyPending()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
        }
    return nullptr;
}
}  // namespace

// Sorts the registered colliders into one compound per rigid body and one single body for each
// trigger or unowned collider. Existing bodies are kept wherever their grouping is unchanged, so
// they are not rebuilt without need.
void PhysicsWorldImpl::Regroup() {
    structureDirty = false;
    std::unordered_map<const Rigidbody*, std::vector<Collider*>> solids;
    std::vector<std::pair<Collider*, Rigidbody*>> lone;
    std::unordered_set<const Rigidbody*> registeredRbs(rigidbodies.begin(), rigidbodies.end());
    for (Collider* c : colliders) {
        Rigidbody* rb = FindOwner(*c);
        // Compounds are made below for registered rigid bodies only. A solid collider filed under
        // any other would end up in no body, so it is treated as unowned.
        if (rb && !registeredRbs.count(rb)) rb = nullptr;
        if (rb && !c->isTrigger())
            solids[rb].push_back(c);
        else
            lone.emplace_back(c, rb);
    }
    // Every body starts as dead and is revived when a rigid body or collider claims it; what is
    // still dead at the end is destroyed.
    for (auto& b : bodies) b->alive = false;
    auto make = [&]() {
        bodies.push_back(std::make_unique<PhysicsBody>());
        bodyListsDirty = true;
        return bodies.back().get();
    };
    for (Rigidbody* rb : rigidbodies) {
        // The lookup creates an empty list for a rigid body without solid colliders, so that it
        // still gets a body and can move.
        auto& list = solids[rb];
        PhysicsBody* b = rb->body_;
        if (!b) {
            b = make();
            b->rb = rb;
            rb->body_ = b;
        }
        // The comparison includes the order, because a collider's position in this list is also
        // its child number in the compound.
        if (b->colliders != list) {
            b->colliders = list;
            b->dirty = true;
        }
        b->alive = true;
        // RebuildBody adds the compound's children in this same order, so childIndex_ leads from a
        // collider to its Bullet child shape.
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->body_ = b;
            list[i]->childIndex_ = static_cast<int>(i);
        }
    }
    for (auto& [c, rb] : lone) {
        PhysicsBody* b = c->body_;
        // A lone body is reused only if it is unclaimed in this pass and still holds just this
        // collider under the same rigid body. A collider that changed from solid to trigger points
        // at a compound, and one that moved under another rigid body has a different attached;
        // both get a new body.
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
    // DestroyBody erases from bodies, which would invalidate a loop running over it, so the dead
    // are gathered first.
    std::vector<PhysicsBody*> dead;
    for (auto& b : bodies)
        if (!b->alive) dead.push_back(b.get());
    for (PhysicsBody* b : dead) DestroyBody(*b);
    // Makes Build go on to look for the bodies marked dirty above.
    anyDirty = true;
}

namespace {

// A compound child's pose in the body's unscaled frame, before the centre of mass is taken off:
// `rel` is the collider's pose relative to the body, `center` its shape's centre in its object's
// scaled frame, `scale` the body's own scale.
btTransform ChildPose(const Vector3& scale, const Matrix4x4& rel, const Vector3& center) {
    // The compound carries no scale, so the body's scale is multiplied into the offset here. With
    // scale (2, 2, 2), a relative position of (1, 0, 0), no rotation and a centre of (0, 1, 0),
    // the child sits at (2, 1, 0). The centre is already scaled, and relScale is unused because
    // the shape was built at the collider's own scale.
    Vector3 relPos, relScale;
    Quaternion relRot;
    Decompose(rel, relPos, relRot, relScale);
    return btTransform(ToBt(relRot), ToBt(scale * relPos + relRot * center));
}

// The body's inertia from its placed children: each child's own, turned into the body's frame
// and shifted to its centre of mass, weighted by the child's share of the volume.
btVector3 CompoundInertia(const btCompoundShape& comp, const std::vector<float>& volumes, float totalVolume,
                          float mass) {
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < comp.getNumChildShapes(); ++i) {
        const float volume = volumes[static_cast<size_t>(i)];
        if (totalVolume <= 0 || volume <= 0) continue;
        const btTransform& t = comp.getChildTransform(i);
        // A body of mass 10 with children of volume 1 and 4 gives them 2 and 8. Children without
        // volume were skipped and carry no mass.
        const float mi = mass * volume / totalVolume;
        btVector3 li(0, 0, 0);
        comp.getChildShape(i)->calculateLocalInertia(mi, li);
        const btMatrix3x3& r = t.getBasis();
        btMatrix3x3 local(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
        btMatrix3x3 rotated = r * local * r.transpose();
        const btVector3 d = t.getOrigin();
        // Parallel axis: m (|d|² I − d dᵀ).
        const float d2 = d.length2();
        btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                          -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),  //
                          -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
        for (int k = 0; k < 3; ++k) tensor[k] += rotated[k] + shift[k] * mi;
    }
    // Bullet takes the inertia as a diagonal along the body's axes, so the off-diagonal terms are
    // dropped.
    btVector3 inertia(tensor[0][0], tensor[1][1], tensor[2][2]);
    if (totalVolume <= 0) inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube
    // Bullet reads a zero component as unlimited resistance to turning about that axis; the floor
    // keeps each axis free to turn.
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    return inertia;
}

void SetContinuous(btRigidBody& body, const btCollisionShape& shape) {
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 ext = (mx - mn) * 0.5f;
    const float r = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    body.setCcdMotionThreshold(r * 0.5f);
    body.setCcdSweptSphereRadius(r * 0.8f);
}

}  // namespace

// Throws away the Bullet object and makes a new one from the current transforms and colliders,
// carrying the motion over. If a lone collider yields no shape, it returns early with no Bullet
// body, and b stays out of the world until it is marked dirty again.
void PhysicsWorldImpl::RebuildBody(PhysicsBody& b) {
    b.dirty = false;
    Vector3 vel(0), ang(0);
    btVector3 force(0, 0, 0), torque(0, 0, 0);
    int activation = ACTIVE_TAG;
    const bool had = b.body != nullptr;
    if (had) {
        vel = FromBt(b.body->getLinearVelocity());
        ang = FromBt(b.body->getAngularVelocity());
        // Forces added since the last step still act in the next one.
        force = b.body->getTotalForce();
        torque = b.body->getTotalTorque();
        activation = b.body->getActivationState();
        RemoveFromWorld(b);
    } else if (b.rb) {
        // On the first build there is no Bullet body to ask, so the velocities stored on the
        // component are used.
        vel = b.rb->velocity_;
        ang = b.rb->angularVelocity_;
    }
    // Released from the outside in: the body points at the shape, and a compound points at its
    // children.
    b.body.reset();
    b.shape.reset();
    b.childShapes.clear();
    b.meshes.clear();
    b.childRelative.clear();
    b.childScale.clear();
    b.childCenter.clear();
    b.childVolume.clear();

    Transform& src = b.source();
    const Matrix4x4 m = src.localToWorldMatrix();
    Vector3 pos, scale;
    Quaternion rot;
    Decompose(m, pos, rot, scale);
    // MoveChildren places children with this scale, so it has to be the one the shapes were built
    // for.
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
        std::vector<btTransform> poses;
        float totalVolume = 0;
        Vector3 weighted(0);
        for (Collider* c : b.colliders) {
            // A collider on the rigid body's own object keeps the identity pose and the body's
            // scale; only those on other objects need a relative pose.
            Matrix4x4 rel(1.0f);
            Vector3 cScale = scale;
            if (c && &c->gameObject() != &rb.gameObject()) {
                rel = RelativeMatrix(c->transform(), src);
                cScale = c->transform().lossyScale();
            }
            ShapeBuild sb;
            if (c) sb = BuildShape(*c, cScale, b, b.kinematic, false);
            if (c && c->kind() == Collider::Kind::Mesh) {
                auto& mesh = static_cast<MeshCollider*>(c)->sharedMesh();
                if (mesh) b.meshVersion += mesh->version();
            }
            // A collider without a shape still takes a place, otherwise the later children would
            // no longer match their childIndex_.
            if (!sb.shape) sb.shape = std::make_unique<btEmptyShape>();
            const btTransform pose = ChildPose(scale, rel, sb.center);
            totalVolume += sb.volume;
            weighted += FromBt(pose.getOrigin()) * sb.volume;
            b.childRelative.push_back(rel);
            b.childScale.push_back(cScale);
            b.childCenter.push_back(sb.center);
            b.childVolume.push_back(sb.volume);
            b.childShapes.push_back(std::move(sb.shape));
            poses.push_back(pose);
        }
        // An explicit centre of mass wins. Otherwise it is the average of the child positions
        // weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give x = 3. With no volume
        // at all it is the body's origin.
        if (rb.comOverride_)
            b.com = *rb.comOverride_;
        else
            b.com = totalVolume > 0 ? weighted / totalVolume : Vector3(0);
        const btVector3 com = ToBt(b.com);
        // Needs a second pass, since the centre is known only after all children are placed.
        // Bullet takes a body's origin as its centre of mass, so each child is shifted back by it.
        for (size_t i = 0; i < poses.size(); ++i) {
            btTransform t = poses[i];
            t.setOrigin(t.getOrigin() - com);
            comp->addChildShape(t, b.childShapes[i].get());
        }
        if (b.kinematic) {
            massBt = 0;
        } else {
            massBt = rb.mass();
            inertia = CompoundInertia(*comp, b.childVolume, totalVolume, massBt);
        }
        b.shape = std::move(comp);
    } else {
        Collider& c = *b.colliders.at(0);
        b.trigger = c.isTrigger();
        // A trigger carried by a rigid body has to move along with it, so it is kinematic; an
        // unowned collider is static. Both keep the mass of 0 set above.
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
    // Lets the contact code get from a Bullet object back to its PhysicsBody. The address stays
    // valid as bodies grows, because each one is allocated on its own.
    body.setUserPointer(&b);
    // The callback flag has Bullet report new contact points, where OnContactAdded replaces the
    // friction and restitution given above with those of the two materials. A trigger still
    // produces contact points, but they push nothing.
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // Without this flag, adding the body to the world would overwrite its own gravity with the
    // world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform tr = BodyTransform(b, pos, rot);
    body.setWorldTransform(tr);
    body.setInterpolationWorldTransform(tr);
    // A sleeping kinematic body would not have its moves taken up, so it is kept from ever falling
    // asleep.
    if (b.kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    if (b.rb) {
        Rigidbody& rb = *b.rb;
        const int k = rb.constraints();
        // A factor of 0 stops motion along a frozen axis: freezing only Y gives (1, 0, 1).
        body.setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                       k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                       k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
        body.setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                        k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                        k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
        // The forces go in after the factors, because Bullet multiplies them by the factors as
        // they are applied; a force along an axis frozen since then drops out. A body that slept
        // goes back to sleep, so an edit alone does not wake it.
        if (!b.kinematic) {
            body.setLinearVelocity(ToBt(vel));
            body.setAngularVelocity(ToBt(ang));
            body.applyCentralForce(force);
            body.applyTorque(torque);
            if (had && activation == ISLAND_SLEEPING) body.setActivationState(ISLAND_SLEEPING);
        }
        if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous) SetContinuous(body, *b.shape);
    }
    // Comes last because Bullet chooses the collision group from the static and kinematic flags at
    // the moment of adding.
    AddToWorld(b);
}

// Follows colliders that moved relative to their rigid body without building new shapes. False
// means a full rebuild is needed, and the caller must then do it: some childRelative entries may
// already hold the new pose while the compound still has the old one, and another call would not
// see them as moved.
bool PhysicsWorldImpl::MoveChildren(PhysicsBody& b) {
    // The sizes differ when the collider list was regrouped but the body not yet rebuilt.
    if (!b.compound() || !b.body || !b.shape || b.childRelative.size() != b.colliders.size()) return false;
    Rigidbody& rb = *b.rb;
    const Transform& src = rb.transform();
    auto& comp = static_cast<btCompoundShape&>(*b.shape);
    const size_t n = b.colliders.size();
    std::vector<btTransform> poses(n);
    std::vector<bool> moved(n, false);
    float totalVolume = 0;
    Vector3 weighted(0);
    for (size_t i = 0; i < n; ++i) {
        Collider* c = b.colliders[i];
        if (c && &c->gameObject() != &rb.gameObject()) {
            const Matrix4x4 rel = RelativeMatrix(c->transform(), src);
            if (rel != b.childRelative[i]) {
                // The shape was built for the collider's scale.
                if (c->transform().lossyScale() != b.childScale[i]) return false;
                b.childRelative[i] = rel;
                moved[i] = true;
            }
        }
        poses[i] = ChildPose(b.lastScale, b.childRelative[i], b.childCenter[i]);
        totalVolume += b.childVolume[i];
        weighted += FromBt(poses[i].getOrigin()) * b.childVolume[i];
    }
    const Vector3 com = rb.comOverride_ ? *rb.comOverride_ : (totalVolume > 0 ? weighted / totalVolume : Vector3(0));
    // A new centre of mass moves the body's own pose too: left to the rebuild.
    if (com != b.com) return false;
    const btVector3 comBt = ToBt(com);
    for (size_t i = 0; i < n; ++i) {
        if (!moved[i]) continue;
        btTransform t = poses[i];
        t.setOrigin(t.getOrigin() - comBt);
        // The false puts off the compound's bounding box, which is then recalculated once after
        // all the moves.
        comp.updateChildTransform(static_cast<int>(i), t, false);
    }
    comp.recalculateLocalAabb();
    btRigidBody& body = *b.body;
    if (b.dynamic()) {
        // The inertia can change though the centre of mass did not: two equal children sliding
        // apart symmetrically keep the centre but make the body harder to turn.
        body.setMassProps(rb.mass(), CompoundInertia(comp, b.childVolume, totalVolume, rb.mass()));
        body.updateInertiaTensor();
        // As a rebuilt body would be: awake and not about to sleep, unless it sleeps already.
        if (body.getActivationState() != ISLAND_SLEEPING) {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
    }
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous) SetContinuous(body, comp);
    // Refreshes the broadphase box at once, so that queries before the next step find the children
    // at their new places.
    if (b.inWorld) dynamics->updateSingleAabb(&body);
    return true;
}

// Brings the Bullet objects up to date with registrations and edits, and costs two flag tests when
// nothing changed. Regrouping has to come first, as it creates bodies and marks them dirty for the
// rebuild that follows.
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
