#pragma once
// Draws the mesh of the MeshFilter on its object with its first material.
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Ref.h"

namespace Platform {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    Bounds bounds() const override;
    bool empty() const override;
    MeshPtr drawMesh() const override;
    Matrix4x4 drawMatrix() const override;

private:
    // The object's first MeshFilter, looked up again only when the one found is destroyed (a
    // filter added later comes after it, so the first stays the first) or none was found.
    const MeshFilter* filter() const;
    mutable Ref<MeshFilter> filter_;
    // The local box of the mesh, rebuilt when the mesh or its version changes.
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable Bounds localBounds_;
};

// Transforms a local box into the world box around it.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace Platform
