#pragma once
// A collider made from a triangle mesh. Convex: the hull of the vertices (may move with a
// rigid body). Not convex: the triangles themselves, for static ground and walls, with
// contacts on shared edges smoothed so bodies slide across triangle seams without kicks.
// Rebuilt when the mesh's version changes.
#include "platform/physics/Collider.h"

namespace Platform {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m);
    bool convex() const { return convex_; }
    void SetConvex(bool c);

private:
    friend struct PhysicsWorldImpl;
    MeshPtr mesh_;
    bool convex_ = false;
};

}  // namespace Platform
