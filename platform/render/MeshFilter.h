#pragma once
// Holds the mesh that a MeshRenderer on the same object draws.
#include "platform/mesh/Mesh.h"
#include "platform/runtime/Behaviour.h"

namespace Platform {

class MeshFilter : public Behaviour {
public:
    MeshPtr sharedMesh;
    MeshPtr mesh() const { return sharedMesh; }
    void SetMesh(MeshPtr m) { sharedMesh = std::move(m); }
};

}  // namespace Platform
