/*
 * Forwards each static call to the physics world that belongs to the current World. That world is
 * looked up again on every call, so settings and results follow whichever World is current and
 * nothing is cached here. HeldLayers is the exception: it remembers the physics world it was made
 * in and raises a counter there, which PhysicsWorldImpl::AnyFixedOn reads during casts.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/World.h"

namespace Platform {

namespace {
// The reference is meant for one call only; keeping it would tie the caller to a world that may
// stop being current.
PhysicsWorld& W() {
    return PhysicsWorld::Of(World::Current());
}
}  // namespace

Vector3 Physics::gravity() {
    return W().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    W().SetGravity(g);
}
bool Physics::autoSimulation() {
    return W().autoSimulation;
}
void Physics::SetAutoSimulation(bool on) {
    W().autoSimulation = on;
}
void Physics::Simulate(float step) {
    W().Simulate(step);
}
void Physics::SyncTransforms() {
    W().SyncTransforms();
}
bool Physics::autoSyncTransforms() {
    return W().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool on) {
    W().autoSyncTransforms = on;
}
bool Physics::queriesHitTriggers() {
    return W().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    W().queriesHitTriggers = on;
}
bool Physics::queriesHitBackfaces() {
    return W().queriesHitBackfaces;
}
void Physics::SetQueriesHitBackfaces(bool on) {
    W().queriesHitBackfaces = on;
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    W().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return W().GetIgnoreLayerCollision(a, b);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    return W().Raycast(ray, hit, maxDistance, layerMask, qti);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction qti) {
    return W().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, qti);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    // The world's Raycast fills in a hit regardless, so this overload gives it a local one and
    // drops it.
    RaycastHit hit;
    return W().Raycast(ray, hit, maxDistance, layerMask, qti);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
    return W().RaycastAll(ray, maxDistance, layerMask, qti);
}
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    return W().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, qti);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction qti) {
    return W().SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, qti);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction qti) {
    return W().OverlapSphere(position, radius, layerMask, qti);
}

// Keeps a weak pointer to the world whose counter it raised, so the destructor lowers that same
// counter even if another World is current by then, and a hold does not keep the physics alive.
Physics::HeldLayers::HeldLayers() {
    PhysicsWorld& w = W();
    ++w.impl().layersHeld;
    world_ = w.weak_from_this();
}

// Only the last hold to end drops the cached layer mask. With two nested holds the counter goes 2,
// 1, 0: at 1 the mask stays in use, at 0 it is discarded, so the next hold reads the layers
// afresh.
Physics::HeldLayers::~HeldLayers() {
    // The physics may have gone with its world meanwhile.
    if (auto w = world_.lock())
        if (--w->impl().layersHeld == 0) w->impl().heldValid = false;
}

}  // namespace Platform
