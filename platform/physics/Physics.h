#pragma once
// Global physics settings and scene queries of the running World's physics world.
//
// Queries see the colliders as of the last step, plus any collider added or edited since
// (built on demand); transforms moved since the last step are seen after SyncTransforms()
// or the next step, unless autoSyncTransforms is on.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Types.h"
#include "platform/runtime/Ref.h"

namespace Platform {

class Collider;
class PhysicsWorld;
class Rigidbody;
class GameObject;
class Transform;

// Whether a query hits trigger volumes.
enum class QueryTriggerInteraction : std::int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    int triangleIndex = -1;  // for mesh colliders
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's rigid body, if any

    // The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
    GameObject* gameObject() const;  // the collider's object
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // When off, the fixed step does not simulate; call Simulate yourself.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static void Simulate(float step);
    static void SyncTransforms();
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);
    // The global answer for QueryTriggerInteraction::UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Whether rays hit the back faces of mesh colliders (default false).
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool on);

    // Layers 0..31; both directions at once.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray (its nearest hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    // A sphere swept from origin along direction; colliders already overlapping the sphere
    // at the origin are not reported. distance is how far the sphere travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    // For a run of casts between which no code changes a layer (a driver's fan of look-ahead
    // rays): while one lives, whether a collider that no rigid body carries is on a cast's mask
    // is read from the layers once, not at every cast. Outside one, a layer changed by game
    // code counts at the next cast. Holds nest; each is for the current world's physics.
    class HeldLayers {
    public:
        HeldLayers();
        ~HeldLayers();
        HeldLayers(const HeldLayers&) = delete;
        HeldLayers& operator=(const HeldLayers&) = delete;

    private:
        std::weak_ptr<PhysicsWorld> world_;
    };
};

}  // namespace Platform
