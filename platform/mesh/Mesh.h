#pragma once
// CPU-side triangle mesh shared by the renderer (drawing) and physics (mesh colliders).
// The renderer uploads it on first draw and again whenever `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Platform {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    bool Intersects(const Bounds& o) const;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty: computed flat by RecalculateNormals
    std::vector<Vector2> uv;
    std::vector<Color> colors;           // per-vertex tint, optional
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    // Bumped by every change so GPU copies and colliders know to rebuild.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    void Clear();
    void RecalculateNormals();
    Bounds bounds() const;
    size_t triangleCount() const { return indices.size() / 3; }

private:
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Platform
