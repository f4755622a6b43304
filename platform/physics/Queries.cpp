// Ray, sphere and overlap queries of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/runtime/GameObject.h"

namespace Platform {

namespace {

// Bullet needs finite segments.
constexpr float kMaxQueryDistance = 1e6f;

// Clamps a requested distance to 0 up to kMaxQueryDistance: infinity becomes 1e6, while a negative
// value or NaN becomes 0, which the casts treat as a miss. NaN needs its own test because std::min
// would hand it straight back.
float Reach(float maxDistance) {
    if (std::isnan(maxDistance) || maxDistance < 0) return 0;
    return std::min(maxDistance, kMaxQueryDistance);
}

// A candidate hit while a query is still running. The fraction is the share of the whole cast
// segment, so it means nothing without the segment's length, and triangle stays -1 unless a single
// mesh triangle was hit.
struct Found {
    float fraction = 1;
    btVector3 point, normal;
    const PhysicsBody* body = nullptr;
    Collider* collider = nullptr;
    int triangle = -1;
};

// The length must be the one the cast segment was built with: fraction 0.25 of a 40 unit ray gives
// distance 10.
RaycastHit ToHit(const Found& f, float length) {
    RaycastHit h;
    h.point = FromBt(f.point);
    h.normal = Math3D::Normalized(FromBt(f.normal));
    h.distance = f.fraction * length;
    h.collider = f.collider;
    h.rigidbody = f.body ? f.body->owner() : nullptr;
    h.triangleIndex = f.triangle;
    return h;
}

// What a ray or a sweep takes, checked per collider (a compound's children may sit on
// different layers).
struct CastFilter {
    const PhysicsWorldImpl* impl = nullptr;
    int mask = 0;
    QueryTriggerInteraction qti{};

    // Rejects a whole body before its shape is tested. It passes as soon as one of the body's
    // colliders may be taken, so Take still has to decide for the collider actually hit.
    bool WantsBody(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        return b && impl->AcceptsAny(*b, mask, qti);
    }
    // The hit as found so far (no point yet), or false when its collider is not taken.
    bool Take(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* shape, float fraction,
              const btVector3& normal, bool normalInWorldSpace, Found& f) const {
        auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        // Bullet uses this one index for two things: the child of a compound shape or the triangle
        // of a mesh. A plain convex shape comes without shape info and gets -1.
        const int part = shape ? shape->m_triangleIndex : -1;
        Collider* c = b ? b->ColliderAt(part) : nullptr;
        // Also the guard for the lines below: a hit without a body arrives here with a null
        // collider, and b is dereferenced further down.
        if (!impl->Accepts(c, mask, qti)) return false;
        f.fraction = fraction;
        // A local normal is only rotated into world space. Applying the full transform would add
        // the object's position to a direction.
        f.normal = normalInWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
        f.body = b;
        f.collider = c;
        // In a compound the index named the child collider, so it must not be passed on as a
        // triangle number.
        f.triangle = b->compound() ? -1 : part;
        return true;
    }
};

// Works in two modes. For the nearest hit it lowers m_closestHitFraction with each better hit,
// letting Bullet skip whatever lies beyond; with `all` set the fraction stays at its initial value
// so that farther colliders are still reported.
struct RayCallback : btCollisionWorld::RayResultCallback {
    CastFilter filter;
    bool all;
    btVector3 from, to;
    Found best;
    std::vector<Found> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.WantsBody(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Found f;
        if (!filter.Take(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal,
                         normalInWorldSpace, f))
            return m_closestHitFraction;
        f.point = from.lerp(to, r.m_hitFraction);
        if (all) {
            // A mesh can report several triangles along one ray. Each collider keeps one entry,
            // its nearest: fractions 0.6 and then 0.3 on the same collider leave only 0.3.
            auto it = std::find_if(hits.begin(), hits.end(), [&](const Found& h) { return h.collider == f.collider; });
            if (it == hits.end())
                hits.push_back(f);
            else if (f.fraction < it->fraction)
                *it = f;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        // The second condition lets the first hit in even at the very end of the ray, where its
        // fraction of 1 is not below the starting 1. On a tie the earlier hit stays.
        if (r.m_hitFraction < m_closestHitFraction || !m_collisionObject) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = f;
        }
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    CastFilter filter;
    Found best;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.WantsBody(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Found f;
        if (!filter.Take(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal,
                         normalInWorldSpace, f))
            return m_closestHitFraction;
        // Already overlapping at the start: not a hit of the sweep.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction || !found) {
            found = true;
            m_closestHitFraction = r.m_hitFraction;
            // Despite the field's name, a world sweep delivers this point in world space, so it
            // needs no transform.
            f.point = r.m_hitPointLocal;
            best = f;
        }
        return m_closestHitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorldImpl* impl;
    const btCollisionObject* self;
    int mask;
    QueryTriggerInteraction qti;
    std::vector<Collider*> found;

    // Skips only the probe itself and objects without a body behind them. Layers and triggers are
    // checked per collider once a contact is reported.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe as either object of the pair, so the other side and its child
        // index are picked together.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = firstIsSelf ? w1 : w0;
        const int index = firstIsSelf ? index1 : index0;
        auto* b = static_cast<const PhysicsBody*>(other->getCollisionObject()->getUserPointer());
        // Contact points can be reported for shapes that are merely close. A positive distance is
        // a gap; zero or less means touching or overlapping.
        if (!b || cp.getDistance() > 0) return 0;
        Collider* c = b->ColliderAt(index);
        if (!impl->Accepts(c, mask, qti)) return 0;
        // One collider can touch the probe at several points but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

namespace {
// A ray against a plain sphere, solved exactly instead of by the convex cast Bullet runs for
// every convex shape (an iterative search, many times the cost). As that cast does, a ray
// starting inside the sphere reports nothing, and only a hit nearer than the best so far counts.
void CastAtSphere(RayCallback& cb, const btCollisionObject& o, const btSphereShape& sphere) {
    // Solves |m + t·d|² = r² for t, with b as half the usual linear coefficient. Since d is the
    // whole segment, t is already a hit fraction. For a ray from x = 0 to 10 and a sphere of
    // radius 1 at x = 5: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10) / 100 = 0.4, the
    // surface at x = 4.
    const btVector3 d = cb.to - cb.from;
    const btVector3 m = cb.from - o.getWorldTransform().getOrigin();
    const btScalar r = sphere.getRadius();
    const btScalar a = d.dot(d);
    const btScalar b = m.dot(d);
    const btScalar c = m.dot(m) - r * r;
    // In order: the start is inside or on the sphere, the ray does not approach the centre, or the
    // segment has no length and the division by a would fail.
    if (c <= 0 || b >= 0 || a <= 0) return;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    // Written as a negation so that a NaN is dropped too.
    if (!(t < cb.m_closestHitFraction)) return;
    // m + d·t runs from the sphere's centre to the hit, so normalised it is the outward normal,
    // already in world space.
    btCollisionWorld::LocalRayResult result(&o, nullptr, (m + d * t).normalized(), t);
    cb.addSingleResult(result, true);
}

// A ray only moving bodies can take (the look-ahead rays of drivers looking for traffic) tries
// them one by one: the broadphase tree is mostly the track, and walking it cost more than the
// few bodies that move. The same boxes and shape tests as the broadphase's walk, so the same hits.
void CastAtMoving(PhysicsWorldImpl& w, RayCallback& cb) {
    btTransform from, to;
    from.setIdentity();
    from.setOrigin(cb.from);
    to.setIdentity();
    to.setOrigin(cb.to);
    const btVector3 dir = (cb.to - cb.from).normalized();
    btVector3 inverse;
    // An axis the ray does not move along gets a huge value in place of a division by zero.
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    const unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    // The box test measures along the unit direction, so its limit is the segment's length in
    // units, not a fraction: for a segment (3, 0, 4) it is 5.
    const btScalar lambdaMax = dir.dot(cb.to - cb.from);
    for (PhysicsBody* b : w.movingBodies) {
        // Nothing can be nearer than the ray's start.
        if (cb.m_closestHitFraction == 0) return;
        if (!b->inWorld || !b->body) continue;
        btCollisionObject* o = b->body.get();
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy) continue;
        // Both are pure tests; the box, which most bodies fail, goes first.
        const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar enter = 0;
        if (!btRayAabb2(cb.from, inverse, signs, bounds, enter, 0, lambdaMax)) continue;
        // rayTestSingle does not ask this itself, unlike the walk of the broadphase, so the layer
        // and trigger filter has to be applied here.
        if (!cb.needsCollision(proxy)) continue;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            CastAtSphere(cb, *o, *static_cast<const btSphereShape*>(shape));
        else
            btCollisionWorld::rayTestSingle(from, to, o, shape, o->getWorldTransform(), cb);
    }
}

// Casts the ray `len` units through the world; `all` keeps every hit, otherwise the nearest.
RayCallback CastRay(PhysicsWorldImpl& w, const Ray& ray, float len, int layerMask, QueryTriggerInteraction qti,
                    bool hitBackfaces, bool all) {
    RayCallback cb;
    cb.filter = {&w, layerMask, qti};
    cb.all = all;
    cb.from = ToBt(ray.origin);
    // The segment is exactly len units long whatever the length of ray.direction, which is a
    // public field; ToHit relies on that to turn fractions into distances.
    cb.to = ToBt(ray.origin + Math3D::Normalized(ray.direction) * len);
    cb.m_flags = hitBackfaces ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    // With no fixed collider on the requested layers, only the moving bodies can be hit, and the
    // broadphase walk is skipped.
    if (w.AnyFixedOn(layerMask))
        w.dynamics->rayTest(cb.from, cb.to, cb);
    else
        CastAtMoving(w, cb);
    return cb;
}
}  // namespace

// Leaves hit untouched when it returns false. Pending registrations and edits are built first in
// either case; transforms moved by game code are picked up only with autoSyncTransforms.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction qti) {
    PhysicsWorldImpl& w = *impl_;
    if (autoSyncTransforms)
        w.SyncTransforms();
    else
        w.Build();
    const float len = Reach(maxDistance);
    if (len <= 0 || Math3D::SqrMagnitude(ray.direction) < 1e-12f) return false;
    const RayCallback cb = CastRay(w, ray, len, layerMask, qti, queriesHitBackfaces, false);
    if (!cb.m_collisionObject) return false;
    hit = ToHit(cb.best, len);
    return true;
}

// Returns at most one hit per collider, nearest first; colliders at equal distance keep the order
// in which they were found.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction qti) {
    PhysicsWorldImpl& w = *impl_;
    if (autoSyncTransforms)
        w.SyncTransforms();
    else
        w.Build();
    std::vector<RaycastHit> out;
    const float len = Reach(maxDistance);
    if (len <= 0 || Math3D::SqrMagnitude(ray.direction) < 1e-12f) return out;
    RayCallback cb = CastRay(w, ray, len, layerMask, qti, queriesHitBackfaces, true);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    for (const Found& f : cb.hits) out.push_back(ToHit(f, len));
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    PhysicsWorldImpl& w = *impl_;
    if (autoSyncTransforms)
        w.SyncTransforms();
    else
        w.Build();
    const float len = Reach(maxDistance);
    const Vector3 dir = Math3D::Normalized(direction);
    // A normalised direction has squared length 1, or 0 if it vanished, so 0.5 separates the two
    // regardless of rounding.
    if (len <= 0 || Math3D::SqrMagnitude(dir) < 0.5f) return false;
    // A zero or negative radius becomes a tiny sphere, so the sweep still has a shape to move.
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback cb;
    cb.filter = {&w, layerMask, qti};
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
    w.dynamics->convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.found) return false;
    // The distance is how far the sphere's centre travelled, not how far away the contact point
    // is: fraction 0.25 of a 20 unit sweep gives 5.
    hit = ToHit(cb.best, len);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction qti) {
    PhysicsWorldImpl& w = *impl_;
    if (autoSyncTransforms)
        w.SyncTransforms();
    else
        w.Build();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It lives on the stack together with its shape, just
    // for the contact test, and self keeps it out of its own results.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb;
    cb.impl = &w;
    cb.self = &probe;
    cb.mask = layerMask;
    cb.qti = qti;
    w.dynamics->contactTest(&probe, cb);
    return cb.found;
}

// ---------------------------------------------------------------- hit records

Transform* RaycastHit::transform() const {
    // Prefers the rigid body's transform, so a hit on a child collider yields the body's object,
    // whereas gameObject() below yields the collider's own.
    if (Rigidbody* rb = rigidbody.get()) return &rb->transform();
    if (Collider* c = collider.get()) return &c->transform();
    return nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (Rigidbody* rb = rigidbody.get()) return &rb->transform();
    if (Collider* c = collider.get()) return &c->transform();
    return nullptr;
}

}  // namespace Platform
