/*
 * Builds the ramp's wedge and the chevrons on it as flat-coloured faces in one mesh. RampMesh
 * sends each face through Builder, which appends its corners and triangles, and RampHeightAt gives
 * the slope's height both to callers and to the chevrons, so the paint follows the same surface.
 */
#include "scenes/Track/RampModel.h"

#include <algorithm>

#include "platform/math/Types.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

const Color kTop{0.98f, 0.74f, 0.1f};
const Color kSide{0.7f, 0.42f, 0.08f};
const Color kBack{0.25f, 0.22f, 0.2f};
const Color kChevron{0.1f, 0.1f, 0.12f};

struct Builder {
    Mesh& m;
    // Corners are never shared between faces, so each face keeps its own normal and colour and the
    // edges stay sharp. The points must be flat and convex, at least three.
    void Face(std::initializer_list<Vector3> pts, const Color& c) {
        // Clockwise seen from the front: the normal of the first corner's two edges.
        const Vector3* p = pts.begin();
        const Vector3 n = Math3D::Normalized(glm::cross(p[1] - p[0], p[2] - p[0]));
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vector3& v : pts) {
            m.vertices.push_back(v);
            m.normals.push_back(n);
            m.uv.emplace_back(0, 0);
            m.colors.push_back(c);
        }
        // A fan from the first corner: four points give the triangles 0-1-2 and 0-2-3.
        for (std::uint32_t i = 1; i + 1 < pts.size(); ++i)
            m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    }
};

}  // namespace

float RampHeightAt(const RampSize& s, float z) {
    // At the default size z = 0 gives 1.4 * 3 / 6 = 0.7, and z = 5 is clamped to 3 and gives 1.4.
    // halfLength must be above zero, as it divides.
    return s.height * (std::clamp(z, -s.halfLength, s.halfLength) + s.halfLength) / (2 * s.halfLength);
}

MeshPtr RampMesh(const RampSize& s) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Ramp";
    Builder b{*mesh};
    const float w = s.halfWidth, l = s.halfLength, h = s.height;
    const Vector3 a(-w, 0, -l), bb(w, 0, -l), c(w, 0, l), d(-w, 0, l), e(-w, h, l), f(w, h, l);
    b.Face({a, e, f, bb}, kTop);  // the slope
    b.Face({c, f, e, d}, kBack);  // the drop at the high end
    b.Face({bb, f, c}, kSide);
    b.Face({a, d, e}, kSide);
    b.Face({a, bb, c, d}, kSide);  // underneath

    // Chevrons on the slope, pointing up it: each a V of two arms.
    const Vector3 lift = Math3D::Normalized(Vector3(0, 2 * l, -h)) * 0.03f;
    auto on = [&](float x, float z) { return Vector3(x, RampHeightAt(s, z), z) + lift; };
    const float armX = w * 0.75f, drop = l * 0.4f, thick = l * 0.16f;
    // With l = 3 the lowest arms end at -1.8 - 1.2 = -3, just at the ramp's foot.
    for (float zc : {-0.6f * l, -0.1f * l, 0.4f * l}) {
        b.Face({on(0, zc), on(0, zc + thick), on(armX, zc + thick - drop), on(armX, zc - drop)}, kChevron);
        // The mirrored arm lists its corners in another order so that it still faces up.
        b.Face({on(-armX, zc - drop), on(-armX, zc + thick - drop), on(0, zc + thick), on(0, zc)}, kChevron);
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Racer::Scenes
