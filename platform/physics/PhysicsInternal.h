#pragma once
// Shared by the physics sources only: the Bullet side of the physics world.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/physics/BoxTriangleAlgorithm.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"

namespace Platform {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// Triangle data a concave shape reads from; it must outlive the shape.
struct MeshStore {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;
    bool edgesDue = false;  // the shape gets edge data (`edges`) when a contact first asks for it
};

// One Bullet object: a rigid body with the compound of its solid colliders, or a single
// collider of its own (static, or a trigger that rides along with a rigid body).
struct PhysicsBody {
    // Declared so that the body goes first, the triangle data last.
    std::vector<std::unique_ptr<MeshStore>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;

    Rigidbody* rb = nullptr;               // compound owner
    Rigidbody* attached = nullptr;         // rigid body a standalone trigger moves with
    std::vector<Collider*> colliders;      // child index -> collider (null once removed)
    std::vector<Matrix4x4> childRelative;  // children on other objects: pose relative to rb
    // Per child, what its shape was built from: the collider's world scale, its centre in its
    // object's scaled frame and its volume (so a moved child is placed anew without a rebuild).
    std::vector<Vector3> childScale;
    std::vector<Vector3> childCenter;
    std::vector<float> childVolume;
    Vector3 com{0, 0, 0};        // rb bodies: centre of mass in the rb's (unscaled) frame
    Vector3 offset{0, 0, 0};     // standalone: collider centre in the object's scaled frame
    Matrix4x4 lastMatrix{0.0f};  // source transform as last pushed or written
    // The local poses from the source transform up to its root when the sync last found the
    // body in place: while they are all unchanged, so is the world matrix.
    struct PoseLink {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<PoseLink> poseChain;
    Vector3 lastScale{1, 1, 1};
    std::uint64_t meshVersion = 0;
    Vector3 preVelocity{0, 0, 0};
    int layer = 0;
    bool trigger = false;
    bool kinematic = false;  // kinematic rb, or an attached trigger
    bool inWorld = false;
    bool dirty = true;
    bool alive = true;

    bool compound() const { return rb != nullptr; }
    Rigidbody* owner() const { return rb ? rb : attached; }
    bool dynamic() const { return rb && !kinematic; }
    Collider* ColliderAt(int index) const {
        if (colliders.empty()) return nullptr;
        if (!compound()) return colliders[0];
        if (index < 0 || index >= static_cast<int>(colliders.size())) return nullptr;
        return colliders[static_cast<size_t>(index)];
    }
    Transform& source() const;
};

// A contact callback due after a step, for the behaviours of one or two objects.
struct ContactEvent {
    enum class Type { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    Type type = Type::CollisionEnter;
    Ref<GameObject> targets[2];
    Ref<Collider> other;
    Collision collision;
};

// An answer per component type, asked for every component of both objects of every contact
// event: the types met so far, with a direct-mapped cache of recent ones in front.
struct TypeAnswers {
    std::vector<std::pair<const std::type_info*, bool>> known;
    std::array<std::pair<const std::type_info*, bool>, 64> recent{};

    template <class Decide>
    bool Get(const std::type_info* type, Decide&& decide) {
        auto& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (recent.size() - 1)];
        if (slot.first == type) return slot.second;
        auto it = std::find_if(known.begin(), known.end(), [&](const auto& e) { return e.first == type; });
        if (it == known.end()) {
            known.emplace_back(type, decide());
            it = known.end() - 1;
        }
        slot = *it;
        return slot.second;
    }
};

class BrDispatcher;
class BrDynamicsWorld;
struct BrPairFilter;

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(PhysicsWorld& owner);
    ~PhysicsWorldImpl();

    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<BoxTriangleAlgorithm::CreateFunc> boxTriangle;
    std::unique_ptr<BrDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<BrPairFilter> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<BrDynamicsWorld> dynamics;

    Vector3 gravity{0, -9.81f, 0};
    std::uint32_t ignore[32] = {};
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // The bodies that move with a rigid body and those that stand still, in the order they were
    // made; refreshed by the queries after bodies came or went.
    std::vector<PhysicsBody*> movingBodies;
    // The layer fields of the objects of the colliders no rigid body carries (each object once).
    std::vector<const int*> fixedLayers;
    // While layers are held (Physics::HeldLayers), the union of those objects' layers, read at
    // the first cast that asks.
    int layersHeld = 0;
    bool heldValid = false;
    std::uint32_t heldLayers = 0;
    bool bodyListsDirty = true;
    bool structureDirty = false;
    std::uint64_t nextSerial = 0;  // for colliders as they register
    bool anyDirty = false;
    long long steps = 0;
    float stepDt = 0.02f;

    // Contact pairs of the last step, keyed by the two colliders (lower address first).
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Ref<Collider> refA, refB;
        PhysicsBody* bodyA = nullptr;
        PhysicsBody* bodyB = nullptr;
        bool trigger = false;
        std::vector<const btManifoldPoint*> points;  // valid only while collecting
    };
    // `a` is the collider that registered first.
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    std::vector<Pair> pairs;  // in discovery order
    std::unordered_map<PairKey, size_t, PairHash> pairIndex;
    // Scratch of CollectAndDeliver, kept between steps for its capacity.
    struct PointRef {
        const btManifoldPoint* cp;
        bool aIsBody0;
    };
    std::vector<Pair> nextPairs;
    std::vector<ContactEvent> eventScratch;
    std::vector<Ref<Behaviour>> receiverScratch;
    std::unordered_map<PairKey, size_t, PairHash> nextPairIndex;
    std::vector<std::vector<PointRef>> pairPoints;
    // Component types met so far: whether they hear collision and trigger callbacks.
    TypeAnswers listenerTypes;
    // Component types met so far: whether they are behaviours (which get the callbacks).
    TypeAnswers behaviourTypes;

    bool LayersCollide(int a, int b) const { return !(ignore[a & 31] & (1u << (b & 31))); }
    static bool StructurallyAllowed(const PhysicsBody* a, const PhysicsBody* b);

    void Build();
    void Regroup();
    void RebuildBody(PhysicsBody& b);
    // Places the compound children whose pose relative to the body changed; false where that
    // needs a rebuild instead (a child's scale or the body's centre of mass changed).
    bool MoveChildren(PhysicsBody& b);
    void DestroyBody(PhysicsBody& b);
    void RemoveFromWorld(PhysicsBody& b);
    void AddToWorld(PhysicsBody& b);
    void SyncTransforms();
    void PushPose(PhysicsBody& b, const Matrix4x4& m, bool teleport);
    void BeforeIntegrate(float dt);
    void WriteBack();
    void CollectAndDeliver();
    void ForgetPairs(const Collider* c);
    btTransform BodyTransform(const PhysicsBody& b, const Vector3& pos, const Quaternion& rot) const;
    bool Accepts(const Collider* c, int mask, QueryTriggerInteraction qti) const;
    bool HasListeners(const GameObject& go);
    // The component as a behaviour, or null; asked once per type, as for every contact event
    // every component of both objects is asked.
    Behaviour* AsBehaviour(Component& c);
    // Whether a query can hit any collider of the body (so the broadphase may skip it).
    bool AcceptsAny(const PhysicsBody& b, int mask, QueryTriggerInteraction qti) const;
    void RefreshBodyLists();
    // Whether a collider that moves with no rigid body is on one of the mask's layers now.
    bool AnyFixedOn(int mask);
};

// ---- Bullet hooks

class BrDispatcher : public btCollisionDispatcher {
public:
    BrDispatcher(btCollisionConfiguration* c, PhysicsWorldImpl* w) : btCollisionDispatcher(c), impl_(w) {}
    // Asked every step for every overlapping pair, so layer and matrix edits apply at once.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        auto* pa = static_cast<const PhysicsBody*>(a->getUserPointer());
        auto* pb = static_cast<const PhysicsBody*>(b->getUserPointer());
        if (!pa || !pb) return true;
        return PhysicsWorldImpl::StructurallyAllowed(pa, pb) && impl_->LayersCollide(pa->layer, pb->layer);
    }

private:
    PhysicsWorldImpl* impl_;
};

struct BrPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!o0 || !o1) return true;
        return PhysicsWorldImpl::StructurallyAllowed(static_cast<const PhysicsBody*>(o0->getUserPointer()),
                                                     static_cast<const PhysicsBody*>(o1->getUserPointer()));
    }
};

class BrDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    BrDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                    PhysicsWorldImpl* impl)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}

protected:
    // Damping and the angular speed limit act on the solved velocities, before they move the bodies.
    void integrateTransforms(btScalar dt) override {
        impl_->BeforeIntegrate(static_cast<float>(dt));
        btDiscreteDynamicsWorld::integrateTransforms(dt);
    }

private:
    PhysicsWorldImpl* impl_;
};

// ---- shared by the shapes, the body rebuild, the transform sync and the contact delivery

// Inline: the transform sync runs them for every body every step.
inline void Decompose(const Matrix4x4& m, Vector3& pos, Quaternion& rot, Vector3& scale) {
    pos = Vector3(m[3]);
    Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
    scale = Vector3(glm::length(c0), glm::length(c1), glm::length(c2));
    if (scale.x > 1e-12f) c0 /= scale.x;
    if (scale.y > 1e-12f) c1 /= scale.y;
    if (scale.z > 1e-12f) c2 /= scale.z;
    rot = glm::normalize(glm::quat_cast(glm::mat3(c0, c1, c2)));
}

inline bool ScaleChanged(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return d.x > 1e-5f || d.y > 1e-5f || d.z > 1e-5f;
}

inline bool PoseChainHolds(const std::vector<PhysicsBody::PoseLink>& chain, const Transform& source) {
    if (chain.empty()) return false;
    const Transform* t = &source;
    for (const PhysicsBody::PoseLink& link : chain) {
        if (t != link.transform || t->localPosition != link.position || t->localRotation != link.rotation ||
            t->localScale != link.scale)
            return false;
        t = t->parent();
    }
    return t == nullptr;
}

inline void TakePoseChain(std::vector<PhysicsBody::PoseLink>& chain, const Transform& source) {
    chain.clear();
    for (const Transform* t = &source; t; t = t->parent())
        chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
}

inline Matrix4x4 LocalMatrix(const Transform& t) {
    return Math3D::TRS(t.localPosition, t.localRotation, t.localScale);
}

// Pose of `child` in the frame of `ancestor` (which is above it), scale included.
inline Matrix4x4 RelativeMatrix(const Transform& child, const Transform& ancestor) {
    Matrix4x4 m(1.0f);
    for (const Transform* t = &child; t && t != &ancestor; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

// The material of a collider that has none.
const PhysicsMaterial& DefaultMaterial();

// A collider's Bullet shape (PhysicsShapes.cpp).
struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 center{0, 0, 0};  // in the collider object's scaled frame
    float volume = 0;
};
// Concave meshes are allowed only where the body is static; `root`: the shape is the body's
// own (not a compound child), so it gets the edge data for the seam fix.
ShapeBuild BuildShape(Collider& c, const Vector3& rawScale, PhysicsBody& owner, bool allowConcave, bool root);

// Makes the seam-fix data of a body's own triangle mesh if it is due (PhysicsShapes.cpp).
void MakeDueEdges(PhysicsBody& b);

// Bullet's contact-added hook (PhysicsContacts.cpp).
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1);

}  // namespace Platform
