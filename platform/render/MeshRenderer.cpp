/*
 * Supplies mesh, matrix and bounds for drawing, reaching the mesh through the MeshFilter on the
 * same object. Only the local box is cached; it is transformed anew on each bounds() call, so
 * moving the object needs no invalidation.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/runtime/GameObject.h"

namespace Platform {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 c(m * Vector4(local.center, 1.0f));
    Vector3 e(0);
    // Absolute values add up the reach of each local axis: extents of 1 and 1 turned by 45 degrees
    // give about 1.414 on both axes.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * local.extents[col];
    return {c, e};
}

const MeshFilter* MeshRenderer::filter() const {
    const MeshFilter* f = filter_.get();
    if (f && !f->destroyPending()) return f;
    filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

MeshPtr MeshRenderer::drawMesh() const {
    const MeshFilter* f = filter();
    return f ? f->sharedMesh : nullptr;
}

bool MeshRenderer::empty() const {
    const MeshPtr m = drawMesh();
    return !m || m->indices.empty();
}

Matrix4x4 MeshRenderer::drawMatrix() const {
    return transform().localToWorldMatrix();
}

Bounds MeshRenderer::bounds() const {
    const MeshPtr m = drawMesh();
    if (!m) return {transform().position(), Vector3(0)};
    if (boundsMesh_ != m.get() || boundsVersion_ != m->version()) {
        localBounds_ = m->bounds();
        boundsMesh_ = m.get();
        boundsVersion_ = m->version();
    }
    return TransformBounds(localBounds_, drawMatrix());
}

}  // namespace Platform
