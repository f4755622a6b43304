#pragma once
// The rigid-body world of one Platform::World, over Bullet. Made on first use, kept in the
// World's own state (so it goes with the World and no other World can reach its bodies) and
// stepped in the World's physics phase with the fixed step; the Physics statics reach the
// running World's.
//
// Each step: components are brought up to date (new, removed or edited colliders and bodies,
// transforms moved by game code), Bullet steps once by the fixed step, dynamic bodies write
// their pose back to their transforms, then collision and trigger callbacks are delivered.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/physics/Physics.h"

namespace Platform {

class World;
class Collider;
class Rigidbody;
struct PhysicsWorldImpl;

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    // The world's physics, made on first call.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* Find(const World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool autoSimulation = true;
    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    // Points closer than this count as touching for collision callbacks.
    float contactOffset = 0.01f;

    void Simulate(float step);
    void SyncTransforms();
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction qti);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction qti);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction qti);

    // Number of Bullet objects (one per rigid body, one per other collider).
    int objectCount() const;
    long long stepCount() const;

    // ---- used by the components
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& rb);
    // Builds what registrations and edits left pending.
    void Build();
    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
    int system_ = 0;
};

}  // namespace Platform
