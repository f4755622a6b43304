/*
 * Keeps the Bullet world and the engine's transforms in step. Registering or marking a component
 * only sets flags; the Bullet objects catch up in Build, which the transform sync runs before and
 * after comparing poses. A simulation step then goes in a fixed order: sync transforms in, apply
 * requested moves, step Bullet, write poses back, deliver contacts. Each body's lastMatrix links
 * the two directions, since it tells the sync whether a transform was changed from outside or by
 * the step itself.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

// The world's set-up, transform sync and stepping. The collider shapes are in
// PhysicsShapes.cpp, the grouping and rebuilding of Bullet objects in PhysicsBodies.cpp, the
// contact callbacks in PhysicsContacts.cpp.

namespace Platform {

namespace {

// The World's slot for its physics: empty until the first body or query asks for it.
struct PhysicsSlot {
    // Shared: colliders and bodies hold weak handles to it.
    std::shared_ptr<PhysicsWorld> physics;
};

}  // namespace

// A standalone body must still hold its collider here, because at(0) throws on an empty list.
Transform& PhysicsBody::source() const {
    return rb ? rb->transform() : colliders.at(0)->transform();
}

float PhysicsMaterial::CombineValues(float a, Combine ca, float b, Combine cb) {
    switch (std::max(ca, cb)) {
        case Combine::Average:
            return (a + b) * 0.5f;
        case Combine::Minimum:
            return std::min(a, b);
        case Combine::Multiply:
            return a * b;
        case Combine::Maximum:
            return std::max(a, b);
    }
    // Reached only by a value outside the four enumerators, which is then averaged.
    return (a + b) * 0.5f;
}

// ---------------------------------------------------------------- impl

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o) : owner(o) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<BrDispatcher>(config.get(), this);
    // Boxes on triangle meshes (cars on the track) take the shortcut before the general test.
    boxTriangle = std::make_unique<BoxTriangleAlgorithm::CreateFunc>(
        config->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    // The dispatcher keeps a bare pointer, so boxTriangle is declared before it in the struct and
    // is destroyed after it.
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, boxTriangle.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<BrPairFilter>();
    // This filter decides when a pair first overlaps, so it tests only what holds for the pair's
    // lifetime; layers are left to the dispatcher, which asks again each step.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<BrDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), this);
    dynamics->setGravity(ToBt(gravity));
    // Penetration is undone by split impulses only, so resolving it never adds velocity
    // (otherwise fresh contacts at triangle seams kick resting and sliding bodies).
    dynamics->getSolverInfo().m_splitImpulse = 1;
    // Bullet gives penetration as a negative distance, so a threshold of 0 sends every overlapping
    // contact to the split impulse, however shallow.
    dynamics->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Static objects only change when we move them, and then we update them ourselves.
    dynamics->setForceUpdateAllAabbs(false);
    // Bullet's hook is one per process: installed once, by the first world on any thread (the
    // guard of a local static orders it before every other world's use).
    static const bool hooked = (gContactAddedCallback = OnContactAdded, true);
    (void)hooked;
}

// Bodies leave the world while it still exists. Components that live on lose their body pointer
// and their registered flag, so a later Unregister returns at once instead of reaching into freed
// data.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& b : bodies) RemoveFromWorld(*b);
    for (Collider* c : colliders) {
        c->body_ = nullptr;
        c->registered_ = false;
    }
    for (Rigidbody* r : rigidbodies) {
        r->body_ = nullptr;
        r->registered_ = false;
    }
    // The bodies are freed before the world, and the world before the solver, broadphase and
    // dispatcher it points to.
    bodies.clear();
    dynamics.reset();
}

// Objects with the same owner never meet, which keeps a rigid body's attached trigger from sensing
// its own compound. After that one dynamic side is enough. A static trigger and a kinematic body
// pass, while a kinematic body and a static wall do not.
bool PhysicsWorldImpl::StructurallyAllowed(const PhysicsBody* a, const PhysicsBody* b) {
    if (!a || !b) return true;
    const Rigidbody* oa = a->owner();
    const Rigidbody* ob = b->owner();
    if (oa && oa == ob) return false;
    if (a->dynamic() || b->dynamic()) return true;
    // Triggers sense kinematic bodies too, but two static things never meet.
    return (a->trigger || b->trigger) && (oa || ob);
}

bool PhysicsWorldImpl::AcceptsAny(const PhysicsBody& b, int mask, QueryTriggerInteraction qti) const {
    for (const Collider* c : b.colliders)
        if (Accepts(c, mask, qti)) return true;
    return false;
}

// Reads the object's layer as it is now, not the copy in the body. Layer 8 needs bit 0x100 in the
// mask. A null collider, as left in a compound by a removal, is never accepted.
bool PhysicsWorldImpl::Accepts(const Collider* c, int mask, QueryTriggerInteraction qti) const {
    if (!c) return false;
    const int layer = c->gameObject().layer & 31;
    if (!(static_cast<std::uint32_t>(mask) & (1u << layer))) return false;
    if (c->isTrigger()) {
        if (qti == QueryTriggerInteraction::Ignore) return false;
        if (qti == QueryTriggerInteraction::UseGlobal && !owner.queriesHitTriggers) return false;
    }
    return true;
}

// Bullet places a body by its centre, the engine by its object's origin. The offset is rotated but
// not scaled: at (1,0,0), turned 90 degrees about y, an offset of (0,0,1) puts the centre at
// (2,0,0).
btTransform PhysicsWorldImpl::BodyTransform(const PhysicsBody& b, const Vector3& pos, const Quaternion& rot) const {
    const Vector3 off = b.compound() ? b.com : b.offset;
    return btTransform(ToBt(rot), ToBt(pos + rot * off));
}

void PhysicsWorldImpl::PushPose(PhysicsBody& b, const Matrix4x4& m, bool teleport) {
    Vector3 pos, scale;
    Quaternion rot;
    Decompose(m, pos, rot, scale);
    const btTransform tr = BodyTransform(b, pos, rot);
    b.body->setWorldTransform(tr);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // setting both makes a jump count as no motion.
    if (teleport) b.body->setInterpolationWorldTransform(tr);
    if (b.dynamic()) b.body->activate(true);
    // Forced updates of all boxes are off, so a static body that moved would otherwise keep its
    // old box in the broadphase.
    dynamics->updateSingleAabb(b.body.get());
    b.lastMatrix = m;
}

void PhysicsWorldImpl::SyncTransforms() {
    Build();
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (b.dirty) continue;
        // Edited meshes need a new shape; moved compound children are placed anew in theirs.
        std::uint64_t version = 0;
        // One sum stands for all the body's meshes: versions 3 and 5 give 8, and an edit that
        // raises the first to 4 gives 9 and a rebuild.
        bool childMoved = false;
        for (size_t i = 0; i < b.colliders.size(); ++i) {
            Collider* c = b.colliders[i];
            if (!c) continue;
            if (c->kind() == Collider::Kind::Mesh)
                if (auto& mesh = static_cast<MeshCollider*>(c)->sharedMesh()) version += mesh->version();
            if (b.compound() && i < b.childRelative.size() && &c->gameObject() != &b.rb->gameObject() &&
                RelativeMatrix(c->transform(), b.rb->transform()) != b.childRelative[i])
                childMoved = true;
        }
        if (version != b.meshVersion) b.dirty = true;
        if (childMoved && !b.dirty && !MoveChildren(b)) b.dirty = true;
        Transform& src = b.source();
        // Copied before the early exit below, so a layer change reaches the dispatcher even for a
        // body that never moves.
        b.layer = src.gameObject().layer;
        // Most bodies are the track's and never move: their matrix is not worked out each step.
        if (!b.dirty && PoseChainHolds(b.poseChain, src)) continue;
        const Matrix4x4 m = src.localToWorldMatrix();
        if (!b.dirty && m != b.lastMatrix) {
            Vector3 pos, scale;
            Quaternion rot;
            Decompose(m, pos, rot, scale);
            // Scale is built into the shape, so a change from 1 to 1.1 needs a rebuild, while a
            // difference within 1e-5 counts as rounding and only the pose is pushed.
            if (ScaleChanged(scale, b.lastScale))
                b.dirty = true;
            else if (b.body)
                PushPose(b, m, true);
            else
                b.lastMatrix = m;
        }
        // The chain is taken only for a body found in place; recording it for a dirty one would
        // let a later sync skip a pose not yet applied.
        if (b.dirty)
            anyDirty = true;
        else
            TakePoseChain(b.poseChain, src);
    }
    Build();
}

void PhysicsWorldImpl::BeforeIntegrate(float dt) {
    for (Rigidbody* rb : rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body || b->kinematic || !b->body->isActive()) continue;
        btRigidBody& body = *b->body;
        // Dividing by 1 + dt * drag can slow a body but never reverse it: with dt 0.02 and drag 5,
        // a speed of 10 becomes about 9.09. Negative drag counts as 0.
        btVector3 v = body.getLinearVelocity() * (1.0f / (1.0f + dt * std::max(rb->drag, 0.0f)));
        btVector3 w = body.getAngularVelocity() * (1.0f / (1.0f + dt * std::max(rb->angularDrag, 0.0f)));
        const float maxW = std::max(rb->maxAngularVelocity, 0.0f);
        const float len = w.length();
        // Shortens the spin but keeps its axis: length 14 with a limit of 7 is halved, and a limit
        // of 0 stops it.
        if (len > maxW && len > 0) w *= maxW / len;
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (Rigidbody* rb : rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body) continue;
        // Must be read before the resets below. A kinematic body is written back only if a move
        // was requested, a dynamic one only while awake.
        const bool moved = b->dynamic() ? b->body->isActive() : (rb->movePosition_ || rb->moveRotation_);
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        if (!moved) continue;
        const btTransform& tr = b->body->getWorldTransform();
        const Quaternion rot = glm::normalize(FromBt(tr.getRotation()));
        // Undoes BodyTransform: a centre at (2,0,0) with a rotated offset of (1,0,0) gives back
        // the origin (1,0,0).
        const Vector3 pos = FromBt(tr.getOrigin()) - rot * b->com;
        Transform& t = rb->transform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        // Read back from the transform because the next sync compares matrices exactly; otherwise
        // the step's own result could pass for an outside move and be teleported.
        b->lastMatrix = t.localToWorldMatrix();
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld& PhysicsWorld::Of(World& world) {
    PhysicsSlot& slot = world.Get<PhysicsSlot>();
    if (slot.physics) return *slot.physics;
    slot.physics = std::make_shared<PhysicsWorld>(world);
    PhysicsWorld* raw = slot.physics.get();
    // The World clears its systems before its slots, so the step never outlives the physics.
    raw->system_ = world.AddSystem(World::Phase::PhysicsStep, [raw, &world] {
        if (raw->autoSimulation) raw->Simulate(world.time().fixedDeltaTime);
    });
    return *raw;
}

// Never creates the physics; null until Of has been called for this world.
PhysicsWorld* PhysicsWorld::Find(const World& world) {
    const PhysicsSlot* slot = world.Find<PhysicsSlot>();
    return slot ? slot->physics.get() : nullptr;
}

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<PhysicsWorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    impl_.reset();
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->dynamics->setGravity(ToBt(g));
    // Sleeping bodies would not react to the new gravity, so they are woken.
    for (auto& b : impl_->bodies)
        if (b->dynamic() && b->body) b->body->activate(true);
}

void PhysicsWorld::Simulate(float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return;
    PhysicsWorldImpl& w = *impl_;
    w.stepDt = step;
    w.SyncTransforms();
    const btVector3 g = ToBt(w.gravity);
    for (Rigidbody* rb : w.rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body) continue;
        b->preVelocity = FromBt(b->body->getLinearVelocity());
        if (!b->dynamic()) continue;
        // Set per body on each step, so a changed useGravity takes effect at the next one.
        b->body->setGravity(rb->useGravity ? g : btVector3(0, 0, 0));
        // Kinematic moves are handled in MovePosition's sync; dynamic ones teleport here.
    }
    for (Rigidbody* rb : w.rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body || (!rb->movePosition_ && !rb->moveRotation_)) continue;
        const btTransform& cur = b->body->getWorldTransform();
        const Quaternion curRot = glm::normalize(FromBt(cur.getRotation()));
        // The current origin is worked out so that a request for rotation alone turns the body
        // about its object's origin, not about its centre of mass.
        const Vector3 curPos = FromBt(cur.getOrigin()) - curRot * b->com;
        const Quaternion rot = rb->moveRotation_ ? glm::normalize(*rb->moveRotation_) : curRot;
        const Vector3 pos = rb->movePosition_ ? *rb->movePosition_ : curPos;
        const btTransform tr = w.BodyTransform(*b, pos, rot);
        b->body->setWorldTransform(tr);
        if (b->dynamic()) {
            // A dynamic body is placed there; a kinematic one sweeps there during the step.
            b->body->setInterpolationWorldTransform(tr);
            // A kinematic body keeps its old interpolation transform instead: moved 0.1 in a step
            // of 0.02, it gets a velocity of 5.
            b->body->activate(true);
        }
        w.dynamics->updateSingleAabb(b->body.get());
    }
    // Zero substeps makes Bullet take exactly one step of this length; otherwise it would
    // accumulate time and might run none or several.
    w.dynamics->stepSimulation(step, 0, step);
    ++w.steps;
    w.WriteBack();
    // Bullet computed its boxes before integrating, so they are refreshed to match the new poses
    // before callbacks run.
    w.dynamics->updateAabbs();
    w.CollectAndDeliver();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // LayersCollide reads only the first layer's row, so both are kept equal: for layers 2 and 5,
    // bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->ignore[x] |= 1u << y;
        else
            impl_->ignore[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // A sleeping body may rest on something it now ignores and would hang there unless woken.
    for (auto& body : impl_->bodies)
        if (body->dynamic() && body->body) body->body->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->LayersCollide(a, b);
}

int PhysicsWorld::objectCount() const {
    // Counts bodies, not colliders: a compound of three colliders is one.
    return static_cast<int>(impl_->bodies.size());
}
long long PhysicsWorld::stepCount() const {
    return impl_->steps;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    // Serials only grow, so a collider that registers again gets a new, higher one.
    c.serial_ = ++impl_->nextSerial;
    impl_->colliders.push_back(&c);
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    std::erase(impl_->colliders, &c);
    impl_->ForgetPairs(&c);
    if (PhysicsBody* b = c.body_) {
        if (!b->compound()) {
            impl_->DestroyBody(*b);
        } else {
            // The slot is emptied, not erased, because child indices must keep matching the
            // compound shape until the rebuild.
            for (auto& slot : b->colliders)
                if (slot == &c) slot = nullptr;
            b->dirty = true;
            impl_->anyDirty = true;
        }
    }
    c.body_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    impl_->rigidbodies.push_back(&rb);
    impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (!rb.registered_) return;
    rb.registered_ = false;
    std::erase(impl_->rigidbodies, &rb);
    if (PhysicsBody* b = rb.body_) {
        if (b->body && !b->kinematic) {
            // Saved in the component before the Bullet object goes; a kinematic body's velocity
            // merely follows from its moves and is not kept.
            rb.velocity_ = FromBt(b->body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
        }
        // These colliders stay registered, so they are unlinked before the body is destroyed and
        // left to the regrouping flagged below.
        for (Collider* c : b->colliders)
            if (c) c->body_ = nullptr;
        impl_->DestroyBody(*b);
    }
    rb.body_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (!c.registered_) return;
    // A trigger flag change may move the collider out of (or into) its rigid body's compound.
    impl_->structureDirty = true;
    if (c.body_) {
        c.body_->dirty = true;
        impl_->anyDirty = true;
    }
}

// Leaves structureDirty alone, unlike the collider version, and does nothing without a body.
void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    if (rb.body_) {
        rb.body_->dirty = true;
        impl_->anyDirty = true;
    }
}

void PhysicsWorld::Build() {
    impl_->Build();
}

}  // namespace Platform
