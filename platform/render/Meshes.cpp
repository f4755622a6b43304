/*
 * Generates basic solids as meshes and merges existing meshes into one. The shapes go through a
 * Builder: vertices are appended with normal and UV, Tri chooses the winding from an outward
 * direction, and Done names the mesh and marks it changed. Flat-sided shapes give each facet its
 * own vertices so that edges stay sharp, while curved ones index a shared grid for smooth shading.
 * CombineMeshes fills its mesh directly.
 */
#include "platform/render/Meshes.h"

#include <algorithm>
#include <cmath>

namespace Platform::Meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// One index addresses positions, normals and UVs together, so the three arrays must grow in step;
// add vertices through Vertex.
struct Builder {
    MeshPtr m = std::make_shared<Mesh>();

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        m->vertices.push_back(p);
        m->normals.push_back(n);
        m->uv.push_back(uv);
        return static_cast<std::uint32_t>(m->vertices.size() - 1);
    }
    // A triangle of existing vertices, wound so that its front faces `outward`.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
        const auto& v = m->vertices;
        // The cross product points to the side from which a, b, c run counter-clockwise. For
        // (0,0,0), (1,0,0), (0,1,0) it is +z; with outward -z the dot product is -1, so b and c
        // swap.
        if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    }
    // A flat facet (own vertices, one normal) through corners given around its rim.
    void Facet(const std::vector<Vector3>& rim, const Vector3& outward, const std::vector<Vector2>& uvs = {}) {
        const Vector3 n = Math3D::Normalized(outward);
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (size_t i = 0; i < rim.size(); ++i) Vertex(rim[i], n, i < uvs.size() ? uvs[i] : Vector2(0));
        // A fan from the first corner, which needs a convex rim. Four corners give triangles 0-1-2
        // and 0-2-3; fewer than three give none.
        for (std::uint32_t i = 1; i + 1 < rim.size(); ++i) Tri(base, base + i, base + i + 1, n);
    }
    MeshPtr Done(const char* name) {
        m->name = name;
        m->MarkChanged();
        return m;
    }
};

const Vector2 kQuadUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

MeshPtr Box(const Vector3& size) {
    Builder b;
    const Vector3 h = glm::abs(size) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The other two axes follow cyclically, so axis 1 gives u = 2 and v = 0. The same
            // corner order serves both signs because Tri corrects the winding.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<Vector3> rim;
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vector3 p(0);
                p[axis] = sign * h[axis];
                p[u] = su[k] * h[u];
                p[v] = sv[k] * h[v];
                rim.push_back(p);
            }
            Vector3 n(0);
            n[axis] = static_cast<float>(sign);
            b.Facet(rim, n, {kQuadUV, kQuadUV + 4});
        }
    return b.Done("Box");
}

MeshPtr RoundedBox(const Vector3& size, float radius, int segments) {
    const Vector3 h = glm::abs(size) * 0.5f;
    // The radius cannot exceed the smallest half-size: size (2, 4, 6) with radius 3 is built with
    // radius 1.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    if (r <= 0) return Box(size);
    // Grid coordinates along one face axis, dense where the surface bends.
    auto coords = [&](float half) {
        std::vector<float> c;
        // Cosine steps cover the bend at each end. Half-size 1, radius 0.5 and 2 segments give -1,
        // -0.854, -0.5, then 0.5, 0.854, 1; the wide middle gap is the flat part.
        for (int k = 0; k <= segments; ++k) c.push_back(-half + r - r * std::cos(0.5f * kPi * k / segments));
        for (int k = segments; k >= 0; --k) c.push_back(half - r + r * std::cos(0.5f * kPi * k / segments));
        // When the radius equals the half-size, both runs meet at 0; merging the twins avoids
        // cells of no width.
        c.erase(std::unique(c.begin(), c.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }), c.end());
        return c;
    };
    Builder b;
    const Vector3 inner = h - Vector3(r);
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto cu = coords(h[u]), cv = coords(h[v]);
            Vector3 faceN(0);
            faceN[axis] = static_cast<float>(sign);
            // Each face has its own grid. Along shared edges the neighbours compute the same
            // positions and normals, so shading runs on smoothly while the UVs stay per face.
            const auto base = static_cast<std::uint32_t>(b.m->vertices.size());
            for (size_t j = 0; j < cv.size(); ++j)
                for (size_t i = 0; i < cu.size(); ++i) {
                    Vector3 p(0);
                    p[axis] = sign * h[axis];
                    p[u] = cu[i];
                    p[v] = cv[j];
                    // The nearest point of the box shrunk by the radius; moving out from it by the
                    // radius gives the rounded surface. With half-size 1 and radius 0.5, (1, 1, 0)
                    // has core (0.5, 0.5, 0) and lands at about (0.854, 0.854, 0).
                    const Vector3 core = glm::clamp(p, -inner, inner);
                    Vector3 dir = p - core;
                    const float len = glm::length(dir);
                    dir = len > 1e-7f ? dir / len : faceN;
                    b.Vertex(core + dir * r, dir, {(cu[i] + h[u]) / (2 * h[u]), (cv[j] + h[v]) / (2 * h[v])});
                }
            const auto w = static_cast<std::uint32_t>(cu.size());
            for (std::uint32_t j = 0; j + 1 < cv.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < w; ++i) {
                    const std::uint32_t a = base + j * w + i, c = a + w;
                    b.Tri(a, a + 1, c + 1, faceN);
                    b.Tri(a, c + 1, c, faceN);
                }
        }
    return b.Done("RoundedBox");
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float hh = std::abs(height) * 0.5f;
    Builder b;
    std::vector<Vector3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        ring.emplace_back(radius * std::cos(a), 0, radius * std::sin(a));
    }
    for (int i = 0; i < segments; ++i) {
        const Vector3 p0 = ring[i], p1 = ring[(i + 1) % segments];
        // The middle of the chord points straight out of the flat side, so it serves as the
        // facet's direction.
        const Vector3 mid = (p0 + p1) * 0.5f;
        b.Facet({p0 + Vector3(0, -hh, 0), p1 + Vector3(0, -hh, 0), p1 + Vector3(0, hh, 0), p0 + Vector3(0, hh, 0)}, mid,
                {kQuadUV, kQuadUV + 4});
    }
    for (int sign = -1; sign <= 1; sign += 2) {
        std::vector<Vector3> cap;
        for (const auto& p : ring) cap.push_back(p + Vector3(0, sign * hh, 0));
        // The ring is convex, as the fan in Facet requires. No UVs are passed, so cap vertices get
        // (0, 0).
        b.Facet(cap, Vector3(0, static_cast<float>(sign), 0));
    }
    return b.Done("Cylinder");
}

MeshPtr Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    // Half as many rings as segments keeps the angular steps alike: 16 segments and 8 rings both
    // step by 22.5 degrees.
    const int rings = std::max(segments / 2, 2);
    Builder b;
    for (int j = 0; j <= rings; ++j) {
        const float phi = kPi * j / rings;  // 0 at the top
        // The last column repeats the first position with u = 1; sharing the vertices would run
        // the texture backwards across the final strip.
        for (int i = 0; i <= segments; ++i) {
            const float th = 2 * kPi * i / segments;
            const Vector3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            b.Vertex(n * radius, n, {static_cast<float>(i) / segments, 1.0f - static_cast<float>(j) / rings});
        }
    }
    const auto w = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = j * w + i, c = a + w;
            // The sphere is centred on the origin, so the sum of two opposite corners of a cell
            // points outward.
            const Vector3 out = b.m->vertices[a] + b.m->vertices[c + 1];
            // In the top row a and a + 1 are both the pole, and in the bottom row c and c + 1 are,
            // so the triangle without area is left out there.
            if (j > 0) b.Tri(a, a + 1, c + 1, out);
            if (j + 1 < static_cast<std::uint32_t>(rings)) b.Tri(a, c + 1, c, out);
        }
    return b.Done("Sphere");
}

// Lies in the xz plane around the origin, facing up. UVs run from 0 to 1 over the whole plane
// however it is divided: 2 by 1 cells make 6 vertices and 4 triangles.
MeshPtr Plane(float width, float depth, int sx, int sz) {
    sx = std::max(sx, 1);
    sz = std::max(sz, 1);
    Builder b;
    for (int j = 0; j <= sz; ++j)
        for (int i = 0; i <= sx; ++i) {
            const float u = static_cast<float>(i) / sx, v = static_cast<float>(j) / sz;
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    const auto w = static_cast<std::uint32_t>(sx + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sz); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sx); ++i) {
            const std::uint32_t a = j * w + i, c = a + w;
            b.Tri(a, a + 1, c + 1, {0, 1, 0});
            b.Tri(a, c + 1, c, {0, 1, 0});
        }
    return b.Done("Plane");
}

namespace {
// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. Parallel vectors give 0.
float Cross2(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& p) {
    std::vector<std::uint32_t> out, idx(p.size());
    for (std::uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    // Each pass clips one ear and searches again from the start, so five corners take two passes
    // plus the final triangle. The guard bounds the number of passes.
    while (idx.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const auto ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const Vector2 a = p[ia], b = p[ib], c = p[ic];
            if (Cross2(b - a, c - b) <= 0) continue;  // reflex corner
            bool inside = false;
            for (auto k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                const Vector2 q = p[k];
                // Points on the triangle's border count as inside too, so a corner touching the
                // ear blocks it.
                if (Cross2(b - a, q - a) >= 0 && Cross2(c - b, q - b) >= 0 && Cross2(a - c, q - c) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: keep what was found
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}
}  // namespace

MeshPtr Extrude(const std::vector<Vector2>& outlineIn, float depth) {
    Builder b;
    // Too few corners yield an empty mesh, not a null pointer.
    if (outlineIn.size() < 3) return b.Done("Extrusion");
    std::vector<Vector2> outline = outlineIn;
    float area = 0;
    // Sums to twice the signed area: a counter-clockwise unit square gives 2, a clockwise one -2.
    // Both the side normals and Triangulate rely on counter-clockwise order, hence the reversal.
    for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
    if (area < 0) std::reverse(outline.begin(), outline.end());
    const float hz = std::abs(depth) * 0.5f;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], c = outline[(i + 1) % n];
        const Vector2 e = c - a;
        const Vector3 out(e.y, -e.x, 0);  // right of a counter-clockwise edge
        b.Facet({{a, -hz}, {c, -hz}, {c, hz}, {a, hz}}, out, {kQuadUV, kQuadUV + 4});
    }
    const auto tris = Triangulate(outline);
    for (int sign = -1; sign <= 1; sign += 2) {
        const Vector3 nrm(0, 0, static_cast<float>(sign));
        const auto base = static_cast<std::uint32_t>(b.m->vertices.size());
        // Caps get their own vertices for a flat normal. The outline coordinates double as UVs, so
        // a texture keeps its scale instead of stretching to the shape.
        for (const auto& p : outline) b.Vertex({p, sign * hz}, nrm, p);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            b.Tri(base + tris[t], base + tris[t + 1], base + tris[t + 2], nrm);
    }
    return b.Done("Extrusion");
}

MeshPtr CombineMeshes(const std::vector<CombineInstance>& instances) {
    auto out = std::make_shared<Mesh>();
    out->name = "Combined";
    // Colours must match the vertices one to one, so a single coloured or tinted instance makes
    // all the others write colours too, white where they have none.
    bool anyColor = false;
    for (const auto& ci : instances)
        if (ci.mesh && (ci.color || !ci.mesh->colors.empty())) anyColor = true;
    for (const auto& ci : instances) {
        if (!ci.mesh) continue;
        const Mesh& m = *ci.mesh;
        const auto base = static_cast<std::uint32_t>(out->vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1, 1, 0) into (0.5, 1, 0) before normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(ci.transform)));
        // A mirroring transform turns faces inside out; swap the winding back.
        const bool mirrored = glm::determinant(glm::mat3(ci.transform)) < 0;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            out->vertices.emplace_back(ci.transform * Vector4(m.vertices[i], 1));
            out->normals.push_back(i < m.normals.size() ? Math3D::Normalized(normalMatrix * m.normals[i])
                                                        : Vector3(0, 1, 0));
            out->uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2(0));
            if (anyColor) {
                Color c = i < m.colors.size() ? m.colors[i] : Color::white();
                if (ci.color) c = c * *ci.color;
                out->colors.push_back(c);
            }
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint32_t a = m.indices[t], bb = m.indices[t + 1], c = m.indices[t + 2];
            // Checked before base is added, because a bad index could otherwise land on another
            // instance's vertices; the whole triangle is dropped.
            if (a >= m.vertices.size() || bb >= m.vertices.size() || c >= m.vertices.size()) continue;
            if (mirrored)
                out->indices.insert(out->indices.end(), {base + a, base + c, base + bb});
            else
                out->indices.insert(out->indices.end(), {base + a, base + bb, base + c});
        }
    }
    out->MarkChanged();
    return out;
}

}  // namespace Platform::Meshes
