// Collider shapes: a Bullet shape for each kind of collider, with its centre and volume, and
// the triangle data a mesh collider's concave shape reads from.
#include "platform/mesh/Mesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Platform {

namespace {

// Flattens a mesh into the vertex and index arrays Bullet reads, with the scale baked into the
// vertices. Returns null when no triangle survives the checks, so a caller must test the result
// before it uses the array.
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
    // Testing i + 2 drops an incomplete last triangle: with 7 indices the loop runs for 0 and 3,
    // and index 6 is left out without being counted as skipped.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // This has to come before the cross product, which reads the three vertices by these
        // indices.
        if (a >= nv || b >= nv || c >= nv) {
            ++skipped;
            continue;
        }
        // The cross product is twice the triangle's area as a vector. It is taken from the
        // unscaled vertices, so the object's scale does not change which triangles are dropped.
        // Two edges of 1e-6 at a right angle give a squared length of 1e-24, which is under the
        // limit.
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
    // Bullet copies neither array but keeps these pointers. The two vectors must therefore not
    // grow or be freed while a shape still uses the store.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(store->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(store->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(nv);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(store->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    // The stride counts btScalar while the type says float, so the two agree only when Bullet is
    // built with single precision.
    part.m_vertexType = PHY_FLOAT;
    store->array = std::make_unique<btTriangleIndexVertexArray>();
    store->array->addIndexedMesh(part, PHY_INTEGER);
    return store;
}

}  // namespace

// Works at most once for each store, since the flag is cleared first. The cast relies on
// BuildShape: only its concave branch adds a store, so a body that is no compound and has one
// holds a triangle mesh shape.
void MakeDueEdges(PhysicsBody& b) {
    if (b.compound() || b.meshes.empty() || !b.meshes[0]->edgesDue || !b.shape) return;
    MeshStore& store = *b.meshes[0];
    store.edgesDue = false;
    store.edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(static_cast<btBvhTriangleMeshShape*>(b.shape.get()), store.edges.get());
}

// Gives back an empty shape when the collider can't collide, so test the shape and not the volume,
// which may already be set by then. The centre stays unset for meshes, because their vertices
// already carry their place in the object's space.
ShapeBuild BuildShape(Collider& c, const Vector3& rawScale, PhysicsBody& owner, bool allowConcave, bool root) {
    ShapeBuild out;
    const Vector3 scale = glm::abs(rawScale);
    const std::string who = "on " + c.gameObject().name;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& box = static_cast<BoxCollider&>(c);
            // The lower limit keeps a flat box solid: a size of (2, 0, 1) at scale 1 becomes half
            // extents of (1, 0.0001, 0.5).
            const Vector3 half = glm::max(glm::abs(box.size() * scale) * 0.5f, Vector3(1e-4f));
            auto s = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            s->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            // The centre takes the signed scale while the extents take its absolute value, so a
            // mirrored object has its box on the mirrored side: x = 1 at scale -2 lands at -2.
            out.center = box.center() * rawScale;
            out.volume = 8 * half.x * half.y * half.z;
            out.shape = std::move(s);
            break;
        }
        case Collider::Kind::Sphere: {
            auto& sp = static_cast<SphereCollider&>(c);
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 3,
            // 2) gives 1.5.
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
            // The volume is that of the scaled bounding box, for hulls as well, so it is an upper
            // estimate.
            const Vector3 size = glm::max(bb.size() * scale, Vector3(1e-4f));
            out.volume = size.x * size.y * size.z;
            if (mc.convex()) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are worked out once after the last
                // point instead of for each one.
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
                // The shape points into the store's array, so the store goes to the owner below
                // and must live as long as the shape. Moving the pointer leaves the array where it
                // is.
                auto tri = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true, true);
                // The edge data is made when a contact first needs it: building it is most of a
                // race's set-up, and many of a track's meshes (the far rails) are never touched.
                store->edgesDue = root;
                owner.meshes.push_back(std::move(store));
                out.shape = std::move(tri);
            }
            break;
        }
    }
    return out;
}

}  // namespace Platform
