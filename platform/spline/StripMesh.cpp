/*
 * Sweeps a 2D cross-section along one curve and returns the result as a triangle mesh. The curve
 * is sampled at evenly spaced distances; each sample places one ring of vertices, and neighbouring
 * rings are then joined by two triangles per section edge. A section with fewer than two points
 * gives a named but empty mesh.
 */
#include "platform/spline/StripMesh.h"

#include <algorithm>
#include <cmath>

namespace Platform {

StripShape StripShape::Road(float halfWidth, float depth) {
    return {{{-halfWidth, -depth}, {-halfWidth, 0}, {halfWidth, 0}, {halfWidth, -depth}}};
}

MeshPtr BuildStripMesh(const CubicBezierCurve& curve, const StripShape& shape, float spacing) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Strip " + std::to_string(curve.index());
    const size_t edges = shape.points.size() < 2 ? 0 : shape.points.size() - 1;
    if (edges == 0) return mesh;
    // Rounding up keeps rings no further apart than asked: length 5 with spacing 2 gives ceil(2.5)
    // + 1 = 4 rings, about 1.67 apart. The 0.01 floor keeps a zero or negative spacing out of the
    // division.
    const int rings = std::max(2, static_cast<int>(std::ceil(curve.length() / std::max(spacing, 0.01f))) + 1);

    // Edge u coordinates run across the section by length.
    std::vector<float> u(shape.points.size(), 0);
    for (size_t i = 1; i < shape.points.size(); ++i)
        u[i] = u[i - 1] + glm::length(shape.points[i] - shape.points[i - 1]);

    const size_t perRing = edges * 2;
    mesh->vertices.reserve(perRing * static_cast<size_t>(rings));
    mesh->normals.reserve(perRing * static_cast<size_t>(rings));
    mesh->uv.reserve(perRing * static_cast<size_t>(rings));
    for (int r = 0; r < rings; ++r) {
        const float d = curve.length() * static_cast<float>(r) / static_cast<float>(rings - 1);
        const CurveSample s = curve.GetSampleAtDistance(d);
        const Vector3 right = -s.binormal;
        for (size_t e = 0; e < edges; ++e) {
            const Vector2 a = shape.points[e], b = shape.points[e + 1];
            const Vector2 along = b - a;
            // Outward is on the left of the edge; a stretched section bends normals inversely.
            const Vector2 n2(-along.y, along.x);
            // A zero scale counts as 1 here only to avoid dividing by zero; the vertices below
            // still use the real scale and collapse on that axis.
            const float sx = s.scale.x != 0 ? s.scale.x : 1, sy = s.scale.y != 0 ? s.scale.y : 1;
            const Vector3 n = Math3D::Normalized(right * (n2.x / sx) + s.up * (n2.y / sy));
            for (const Vector2& p : {a, b}) {
                mesh->vertices.push_back(s.location + right * (p.x * s.scale.x) + s.up * (p.y * s.scale.y));
                mesh->normals.push_back(n);
            }
            mesh->uv.emplace_back(u[e], s.distance);
            mesh->uv.emplace_back(u[e + 1], s.distance);
        }
    }
    mesh->indices.reserve(edges * 6 * static_cast<size_t>(rings - 1));
    for (int r = 0; r + 1 < rings; ++r) {
        for (size_t e = 0; e < edges; ++e) {
            // Each edge owns two consecutive vertices in a ring. With 3 edges perRing is 6, so
            // ring 1, edge 2 gives a0 = 10 and a1 = 11, and the next ring's b0 = 16 and b1 = 17.
            const auto a0 = static_cast<std::uint32_t>(static_cast<size_t>(r) * perRing + e * 2);
            const auto a1 = a0 + 1;
            const auto b0 = static_cast<std::uint32_t>(a0 + perRing), b1 = b0 + 1;
            // Clockwise seen from outside (left-handed front faces).
            mesh->indices.insert(mesh->indices.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Platform
