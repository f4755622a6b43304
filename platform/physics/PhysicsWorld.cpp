#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform {

// ---------------------------------------------------------------- Bullet hooks

namespace {

const PhysicsMaterial& DefaultMaterial() {
    static const PhysicsMaterial m;
    return m;
}

// Materials, and the seam fix for triangle meshes, on every new contact point.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
    // The mesh is always the manifold's second body for convex-versus-mesh contacts. A contact
    // along the triangle's own normal is already what the seam fix would make of it.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btVector3 n;
        static_cast<const btTriangleShape*>(w1->getCollisionShape())->calcNormal(n);
        const btVector3 face = w1->getWorldTransform().getBasis() * n;
        if (face.dot(cp.m_normalWorldOnB) < 1 - 1e-6f) btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
        // The first edge of the next mesh along a road (one mesh per track curve) has no
        // neighbour to smooth it against, and a fast sphere meets it a little before it arrives,
        // leaning back: a kick up at every curve. A contact leaning less than 30 degrees off the
        // face counts as a face contact.
        const float lean = face.dot(cp.m_normalWorldOnB);
        if (lean > 0.866f && lean < 1 - 1e-6f) {
            cp.m_normalWorldOnB = face;
            cp.m_positionWorldOnB = cp.m_positionWorldOnA - face * cp.m_distance1;
            cp.m_localPointB = w1->getWorldTransform().invXform(cp.m_positionWorldOnB);
        }
    }

    auto* b0 = static_cast<const PhysicsBody*>(w0->getCollisionObject()->getUserPointer());
    auto* b1 = static_cast<const PhysicsBody*>(w1->getCollisionObject()->getUserPointer());
    const Collider* c0 = b0 ? b0->ColliderAt(index0) : nullptr;
    const Collider* c1 = b1 ? b1->ColliderAt(index1) : nullptr;
    const PhysicsMaterial& m0 = c0 && c0->sharedMaterial() ? *c0->sharedMaterial() : DefaultMaterial();
    const PhysicsMaterial& m1 = c1 && c1->sharedMaterial() ? *c1->sharedMaterial() : DefaultMaterial();

    // A contact born at rest grips with static friction, a sliding one with dynamic friction.
    btVector3 rel(0, 0, 0);
    if (auto* r0 = btRigidBody::upcast(w0->getCollisionObject()))
        rel += r0->getVelocityInLocalPoint(cp.getPositionWorldOnA() - r0->getCenterOfMassPosition());
    if (auto* r1 = btRigidBody::upcast(w1->getCollisionObject()))
        rel -= r1->getVelocityInLocalPoint(cp.getPositionWorldOnB() - r1->getCenterOfMassPosition());
    const btVector3& n = cp.m_normalWorldOnB;
    const btVector3 tangential = rel - n * rel.dot(n);
    const bool sliding = tangential.length2() > 0.01f;
    const float f0 = sliding ? m0.dynamicFriction : m0.staticFriction;
    const float f1 = sliding ? m1.dynamicFriction : m1.staticFriction;
    cp.m_combinedFriction = PhysicsMaterial::CombineValues(f0, m0.frictionCombine, f1, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::CombineValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

void Decompose(const Matrix4x4& m, Vector3& pos, Quaternion& rot, Vector3& scale) {
    pos = Vector3(m[3]);
    Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
    scale = Vector3(glm::length(c0), glm::length(c1), glm::length(c2));
    if (scale.x > 1e-12f) c0 /= scale.x;
    if (scale.y > 1e-12f) c1 /= scale.y;
    if (scale.z > 1e-12f) c2 /= scale.z;
    rot = glm::normalize(glm::quat_cast(glm::mat3(c0, c1, c2)));
}

bool ScaleChanged(const Vector3& a, const Vector3& b) {
    const Vector3 d = glm::abs(a - b);
    return d.x > 1e-5f || d.y > 1e-5f || d.z > 1e-5f;
}

Matrix4x4 LocalMatrix(const Transform& t) {
    return Math3D::TRS(t.localPosition, t.localRotation, t.localScale);
}

// Pose of `child` in the frame of `ancestor` (which is above it), scale included.
Matrix4x4 RelativeMatrix(const Transform& child, const Transform& ancestor) {
    Matrix4x4 m(1.0f);
    for (const Transform* t = &child; t && t != &ancestor; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 center{0, 0, 0};  // in the collider object's scaled frame
    float volume = 0;
};

std::unique_ptr<MeshStore> ConcaveStore(const Mesh& mesh, const Vector3& scale, const std::string& who) {
    auto store = std::make_unique<MeshStore>();
    store->vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        store->vertices.push_back(v.x * scale.x);
        store->vertices.push_back(v.y * scale.y);
        store->vertices.push_back(v.z * scale.z);
    }
    size_t skipped = 0;
    const size_t nv = mesh.vertices.size();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= nv || b >= nv || c >= nv) {
            ++skipped;
            continue;
        }
        const Vector3 e = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        if (glm::dot(e, e) <= 1e-20f) {
            ++skipped;  // degenerate triangles only confuse the edge smoothing
            continue;
        }
        store->indices.push_back(static_cast<int>(a));
        store->indices.push_back(static_cast<int>(b));
        store->indices.push_back(static_cast<int>(c));
    }
    if (skipped)
        Log::Warning("MeshCollider " + who + ": skipped " + std::to_string(skipped) +
                     " degenerate or out-of-range triangles");
    if (store->indices.empty()) return nullptr;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(store->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(store->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(nv);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(store->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    store->array = std::make_unique<btTriangleIndexVertexArray>();
    store->array->addIndexedMesh(part, PHY_INTEGER);
    return store;
}

ShapeBuild BuildShape(Collider& c, const Vector3& rawScale, PhysicsBody& owner, bool allowConcave, bool root) {
    ShapeBuild out;
    const Vector3 scale = glm::abs(rawScale);
    const std::string who = "on " + c.gameObject().name;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& box = static_cast<BoxCollider&>(c);
            const Vector3 half = glm::max(glm::abs(box.size() * scale) * 0.5f, Vector3(1e-4f));
            auto s = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            s->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            out.center = box.center() * rawScale;
            out.volume = 8 * half.x * half.y * half.z;
            out.shape = std::move(s);
            break;
        }
        case Collider::Kind::Sphere: {
            auto& sp = static_cast<SphereCollider&>(c);
            const float r = std::max(std::abs(sp.radius()) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
            out.shape = std::make_unique<btSphereShape>(r);
            out.center = sp.center() * rawScale;
            out.volume = 4.18879f * r * r * r;
            break;
        }
        case Collider::Kind::Mesh: {
            auto& mc = static_cast<MeshCollider&>(c);
            const MeshPtr& mesh = mc.sharedMesh();
            if (!mesh || mesh->vertices.empty()) {
                Log::Warning("MeshCollider " + who + " has no mesh; it collides with nothing");
                return out;
            }
            Bounds bb = mesh->bounds();
            const Vector3 size = glm::max(bb.size() * scale, Vector3(1e-4f));
            out.volume = size.x * size.y * size.z;
            if (mc.convex()) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(v * rawScale), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(0.01f);
                out.shape = std::move(hull);
            } else {
                if (!allowConcave) {
                    Log::Error("MeshCollider " + who +
                               " is concave and cannot move with a dynamic rigid body; mark it convex");
                    return out;
                }
                auto store = ConcaveStore(*mesh, rawScale, who);
                if (!store) {
                    Log::Warning("MeshCollider " + who + " has no usable triangles; it collides with nothing");
                    return out;
                }
                auto tri = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true, true);
                if (root) {
                    store->edges = std::make_unique<btTriangleInfoMap>();
                    btGenerateInternalEdgeInfo(tri.get(), store->edges.get());
                }
                owner.meshes.push_back(std::move(store));
                out.shape = std::move(tri);
            }
            break;
        }
    }
    return out;
}

std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>>& Registry() {
    static std::unordered_map<const World*, std::weak_ptr<PhysicsWorld>> r;
    return r;
}

}  // namespace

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
    return (a + b) * 0.5f;
}

// ---------------------------------------------------------------- impl

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o) : owner(o) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<BrDispatcher>(config.get(), this);
    // Boxes on triangle meshes (cars on the track) take the shortcut before the general test.
    boxTriangle = std::make_unique<BoxTriangleAlgorithm::CreateFunc>(
        config->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, boxTriangle.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<BrPairFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<BrDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), this);
    dynamics->setGravity(ToBt(gravity));
    // Penetration is undone by split impulses only, so resolving it never adds velocity
    // (otherwise fresh contacts at triangle seams kick resting and sliding bodies).
    dynamics->getSolverInfo().m_splitImpulse = 1;
    dynamics->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Static objects only change when we move them, and then we update them ourselves.
    dynamics->setForceUpdateAllAabbs(false);
    gContactAddedCallback = OnContactAdded;
}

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
    bodies.clear();
    dynamics.reset();
}

bool PhysicsWorldImpl::StructurallyAllowed(const PhysicsBody* a, const PhysicsBody* b) {
    if (!a || !b) return true;
    const Rigidbody* oa = a->owner();
    const Rigidbody* ob = b->owner();
    if (oa && oa == ob) return false;
    if (a->dynamic() || b->dynamic()) return true;
    // Triggers sense kinematic bodies too, but two static things never meet.
    return (a->trigger || b->trigger) && (oa || ob);
}

bool PhysicsWorldImpl::HasListeners(const GameObject& go) {
    for (auto& c : go.components()) {
        if (c->destroyPending()) continue;
        // Behaviours other than the physics components hear callbacks; asked once per type.
        const std::type_info* type = &typeid(*c);
        auto it = std::find_if(listenerTypes.begin(), listenerTypes.end(), [&](auto& e) { return e.first == type; });
        if (it == listenerTypes.end()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            listenerTypes.emplace_back(type, b && !dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b));
            it = listenerTypes.end() - 1;
        }
        if (it->second) return true;
    }
    return false;
}

bool PhysicsWorldImpl::AcceptsAny(const PhysicsBody& b, int mask, QueryTriggerInteraction qti) const {
    for (const Collider* c : b.colliders)
        if (Accepts(c, mask, qti)) return true;
    return false;
}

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

btTransform PhysicsWorldImpl::BodyTransform(const PhysicsBody& b, const Vector3& pos, const Quaternion& rot) const {
    const Vector3 off = b.compound() ? b.com : b.offset;
    return btTransform(ToBt(rot), ToBt(pos + rot * off));
}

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

void PhysicsWorldImpl::ForgetPairs(const Collider* c) {
    if (pairs.empty()) return;
    std::erase_if(pairs, [&](const Pair& p) { return p.a == c || p.b == c; });
    pairIndex.clear();
    for (size_t i = 0; i < pairs.size(); ++i) pairIndex[{pairs[i].a, pairs[i].b}] = i;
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

void PhysicsWorldImpl::PushPose(PhysicsBody& b, const Matrix4x4& m, bool teleport) {
    Vector3 pos, scale;
    Quaternion rot;
    Decompose(m, pos, rot, scale);
    const btTransform tr = BodyTransform(b, pos, rot);
    b.body->setWorldTransform(tr);
    if (teleport) b.body->setInterpolationWorldTransform(tr);
    if (b.dynamic()) b.body->activate(true);
    dynamics->updateSingleAabb(b.body.get());
    b.lastMatrix = m;
}

void PhysicsWorldImpl::SyncTransforms() {
    Build();
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (b.dirty) continue;
        // Edited meshes and moved compound children need a new shape.
        std::uint64_t version = 0;
        for (size_t i = 0; i < b.colliders.size(); ++i) {
            Collider* c = b.colliders[i];
            if (!c) continue;
            if (c->kind() == Collider::Kind::Mesh)
                if (auto& mesh = static_cast<MeshCollider*>(c)->sharedMesh()) version += mesh->version();
            if (b.compound() && i < b.childRelative.size() && &c->gameObject() != &b.rb->gameObject() &&
                RelativeMatrix(c->transform(), b.rb->transform()) != b.childRelative[i])
                b.dirty = true;
        }
        if (version != b.meshVersion) b.dirty = true;
        Transform& src = b.source();
        b.layer = src.gameObject().layer;
        const Matrix4x4 m = src.localToWorldMatrix();
        if (!b.dirty && m != b.lastMatrix) {
            Vector3 pos, scale;
            Quaternion rot;
            Decompose(m, pos, rot, scale);
            if (ScaleChanged(scale, b.lastScale))
                b.dirty = true;
            else if (b.body)
                PushPose(b, m, true);
            else
                b.lastMatrix = m;
        }
        if (b.dirty) anyDirty = true;
    }
    Build();
}

void PhysicsWorldImpl::BeforeIntegrate(float dt) {
    for (Rigidbody* rb : rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body || b->kinematic || !b->body->isActive()) continue;
        btRigidBody& body = *b->body;
        btVector3 v = body.getLinearVelocity() * (1.0f / (1.0f + dt * std::max(rb->drag, 0.0f)));
        btVector3 w = body.getAngularVelocity() * (1.0f / (1.0f + dt * std::max(rb->angularDrag, 0.0f)));
        const float maxW = std::max(rb->maxAngularVelocity, 0.0f);
        const float len = w.length();
        if (len > maxW && len > 0) w *= maxW / len;
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (Rigidbody* rb : rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body) continue;
        const bool moved = b->dynamic() ? b->body->isActive() : (rb->movePosition_ || rb->moveRotation_);
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        if (!moved) continue;
        const btTransform& tr = b->body->getWorldTransform();
        const Quaternion rot = glm::normalize(FromBt(tr.getRotation()));
        const Vector3 pos = FromBt(tr.getOrigin()) - rot * b->com;
        Transform& t = rb->transform();
        t.SetPosition(pos);
        t.SetRotation(rot);
        b->lastMatrix = t.localToWorldMatrix();
    }
}

void PhysicsWorldImpl::CollectAndDeliver() {
    std::vector<Pair>& current = nextPairs;
    auto& index = nextPairIndex;
    auto& points = pairPoints;
    current.clear();
    index.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            Collider* c0 = b0->ColliderAt(cp.m_index0);
            Collider* c1 = b1->ColliderAt(cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            if (cp.getDistance() >= (trigger ? 0.0f : owner.contactOffset)) continue;
            if (!trigger && !b0->dynamic() && !b1->dynamic()) continue;
            const bool aIs0 = std::less<const void*>()(c0, c1);
            PairKey key{aIs0 ? c0 : c1, aIs0 ? c1 : c0};
            auto [it, fresh] = index.try_emplace(key, current.size());
            if (fresh) {
                Pair p;
                p.a = const_cast<Collider*>(key.a);
                p.b = const_cast<Collider*>(key.b);
                p.refA = p.a;
                p.refB = p.b;
                p.bodyA = aIs0 ? b0 : b1;
                p.bodyB = aIs0 ? b1 : b0;
                p.trigger = trigger;
                current.push_back(std::move(p));
                if (points.size() < current.size()) points.emplace_back();
                points[current.size() - 1].clear();
            }
            points[it->second].push_back({&cp, aIs0});
        }
    }

    enum class Type { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Pending {
        Type type;
        Ref<GameObject> targets[2];
        Ref<Collider> other;
        Collision collision;
    };
    std::vector<Pending> pending;
    auto velocityOf = [](const PhysicsBody* b) { return b && b->dynamic() ? b->preVelocity : Vector3(0); };
    auto side = [&](Collider* self, PhysicsBody* selfBody, Collider* other, PhysicsBody* otherBody, Type type,
                    const std::vector<PointRef>* pts, bool selfIsA) {
        Rigidbody* rb = selfBody ? selfBody->owner() : nullptr;
        GameObject* carrier = rb && &rb->gameObject() != &self->gameObject() ? &rb->gameObject() : nullptr;
        if (!HasListeners(self->gameObject()) && !(carrier && HasListeners(*carrier))) return;
        Pending e;
        e.type = type;
        e.targets[0] = &self->gameObject();
        if (carrier) e.targets[1] = carrier;
        e.other = other;
        const bool isCollision =
            type == Type::CollisionEnter || type == Type::CollisionStay || type == Type::CollisionExit;
        if (isCollision) {
            Collision& col = e.collision;
            col.collider = other;
            col.rigidbody = otherBody ? otherBody->owner() : nullptr;
            col.gameObject = &other->gameObject();
            col.relativeVelocity = velocityOf(otherBody) - velocityOf(selfBody);
            if (pts) {
                for (const PointRef& pr : *pts) {
                    const btManifoldPoint& cp = *pr.cp;
                    // normalWorldOnB points from body 1 towards body 0.
                    const bool selfIs0 = (pr.aIsBody0 == selfIsA);
                    const Vector3 nrm = FromBt(cp.m_normalWorldOnB) * (selfIs0 ? 1.0f : -1.0f);
                    ContactPoint c;
                    c.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                    c.normal = nrm;
                    c.separation = cp.getDistance();
                    c.thisCollider = self;
                    c.otherCollider = other;
                    col.contacts.push_back(c);
                    col.impulse += nrm * cp.getAppliedImpulse();
                }
            }
        }
        pending.push_back(std::move(e));
    };
    for (size_t i = 0; i < current.size(); ++i) {
        Pair& p = current[i];
        const bool stay = pairIndex.count({p.a, p.b}) > 0;
        const Type t = p.trigger ? (stay ? Type::TriggerStay : Type::TriggerEnter)
                                 : (stay ? Type::CollisionStay : Type::CollisionEnter);
        side(p.a, p.bodyA, p.b, p.bodyB, t, &points[i], true);
        side(p.b, p.bodyB, p.a, p.bodyA, t, &points[i], false);
    }
    for (Pair& p : pairs) {
        if (index.count({p.a, p.b})) continue;
        if (!p.refA || !p.refB) continue;
        const Type t = p.trigger ? Type::TriggerExit : Type::CollisionExit;
        side(p.a, p.a->body_, p.b, p.b->body_, t, nullptr, true);
        side(p.b, p.b->body_, p.a, p.a->body_, t, nullptr, false);
    }
    pairs.swap(current);
    pairIndex.swap(index);
    current.clear();
    index.clear();

    for (Pending& e : pending) {
        Collider* other = e.other.get();
        if (!other) continue;
        for (auto& target : e.targets) {
            GameObject* go = target.get();
            if (!go || go->destroyPending() || !go->activeInHierarchy()) continue;
            std::vector<Ref<Behaviour>> receivers;
            for (auto& c : go->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyPending()) receivers.emplace_back(b);
            for (auto& r : receivers) {
                Behaviour* b = r.get();
                if (!b || !e.other) continue;
                switch (e.type) {
                    case Type::CollisionEnter:
                        World::Guard(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(e.collision); });
                        break;
                    case Type::CollisionStay:
                        World::Guard(*b, "OnCollisionStay", [&] { b->OnCollisionStay(e.collision); });
                        break;
                    case Type::CollisionExit:
                        World::Guard(*b, "OnCollisionExit", [&] { b->OnCollisionExit(e.collision); });
                        break;
                    case Type::TriggerEnter:
                        World::Guard(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*e.other); });
                        break;
                    case Type::TriggerStay:
                        World::Guard(*b, "OnTriggerStay", [&] { b->OnTriggerStay(*e.other); });
                        break;
                    case Type::TriggerExit:
                        World::Guard(*b, "OnTriggerExit", [&] { b->OnTriggerExit(*e.other); });
                        break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* pw = Find(world)) return *pw;
    auto pw = std::make_shared<PhysicsWorld>(world);
    Registry()[&world] = pw;
    PhysicsWorld* raw = pw.get();
    raw->system_ = world.AddSystem(World::Phase::PhysicsStep, [pw, &world] {
        if (pw->autoSimulation) pw->Simulate(world.time().fixedDeltaTime);
    });
    return *raw;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    auto& r = Registry();
    auto it = r.find(&world);
    if (it == r.end()) return nullptr;
    auto sp = it->second.lock();
    return sp.get();
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<PhysicsWorldImpl>(*this)), world_(world) {}

PhysicsWorld::~PhysicsWorld() {
    auto& r = Registry();
    auto it = r.find(&world_);
    if (it != r.end() && (it->second.expired() || it->second.lock().get() == this)) r.erase(it);
    impl_.reset();
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->dynamics->setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->dynamic() && b->body) b->body->activate(true);
}

void PhysicsWorld::Simulate(float step) {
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
        b->body->setGravity(rb->useGravity ? g : btVector3(0, 0, 0));
        // Kinematic moves are handled in MovePosition's sync; dynamic ones teleport here.
    }
    for (Rigidbody* rb : w.rigidbodies) {
        PhysicsBody* b = rb->body_;
        if (!b || !b->body || (!rb->movePosition_ && !rb->moveRotation_)) continue;
        const btTransform& cur = b->body->getWorldTransform();
        const Quaternion curRot = glm::normalize(FromBt(cur.getRotation()));
        const Vector3 curPos = FromBt(cur.getOrigin()) - curRot * b->com;
        const Quaternion rot = rb->moveRotation_ ? glm::normalize(*rb->moveRotation_) : curRot;
        const Vector3 pos = rb->movePosition_ ? *rb->movePosition_ : curPos;
        const btTransform tr = w.BodyTransform(*b, pos, rot);
        b->body->setWorldTransform(tr);
        if (b->dynamic()) {
            // A dynamic body is placed there; a kinematic one sweeps there during the step.
            b->body->setInterpolationWorldTransform(tr);
            b->body->activate(true);
        }
        w.dynamics->updateSingleAabb(b->body.get());
    }
    w.dynamics->stepSimulation(step, 0, step);
    ++w.steps;
    w.WriteBack();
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
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->ignore[x] |= 1u << y;
        else
            impl_->ignore[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    for (auto& body : impl_->bodies)
        if (body->dynamic() && body->body) body->body->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->LayersCollide(a, b);
}

int PhysicsWorld::objectCount() const {
    return static_cast<int>(impl_->bodies.size());
}
long long PhysicsWorld::stepCount() const {
    return impl_->steps;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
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
            rb.velocity_ = FromBt(b->body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
        }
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
