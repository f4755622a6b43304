/*
 * Paints edge lines, kerbs and centre dashes as flat strips that follow a curve. RoadMarkings
 * hands each curve of its spline to BuildRoadMarkings, which lays out the pattern, and Painter
 * cuts every strip into quads that bend with the road. Kerbs and dashes are placed by distance
 * along the whole track and then shifted into the curve, so the pattern does not restart at each
 * joint.
 */
#include "scenes/Track/RoadMarkings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "scenes/Track/CurvePieces.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

const Color kWhite{0.95f, 0.95f, 0.92f};
const Color kRed{0.85f, 0.12f, 0.1f};

// Rings along the curve a couple of units apart: enough to follow the bends.
constexpr float kRingSpacing = 2;

struct Painter {
    const CubicBezierCurve& curve;
    float lift;
    Mesh& m;

    // Positive x runs against the binormal. Both the offset and the lift grow with the sample's
    // scale, so the paint keeps its place on a widened road.
    Vector3 At(const CurveSample& s, float x) const {
        return s.location + (-s.binormal) * (x * s.scale.x) + s.up * (lift * s.scale.y);
    }
    // A flat strip across x0..x1 from curve distance d0 to d1, in pieces that bend with the road.
    void Strip(float x0, float x1, float d0, float d1, const Color& c) {
        // Clamping lets callers pass blocks that overhang either end of the curve; what is left
        // under 0.05 is dropped. x0 must be the smaller side, or the quads face down.
        d0 = std::clamp(d0, 0.0f, curve.length());
        d1 = std::clamp(d1, 0.0f, curve.length());
        if (d1 - d0 < 0.05f) return;
        // A strip of 5 units becomes ceil(5 / 2) = 3 pieces. Neighbours meet at the same sample,
        // so no gap opens between them.
        const int pieces = std::max(1, static_cast<int>(std::ceil((d1 - d0) / kRingSpacing)));
        CurveSample prev = curve.GetSampleAtDistance(d0);
        for (int i = 1; i <= pieces; ++i) {
            const CurveSample next = curve.GetSampleAtDistance(d0 + (d1 - d0) * static_cast<float>(i) / pieces);
            Quad(At(prev, x0), At(next, x0), At(next, x1), At(prev, x1), prev.up, c);
            prev = next;
        }
    }
    // Corners near-left, far-left, far-right, near-right: clockwise seen from above.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& up,
              const Color& col) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vector3& p : {a, b, c, d}) {
            m.vertices.push_back(p);
            m.normals.push_back(up);
            m.uv.emplace_back(0, 0);
            m.colors.push_back(col);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

}  // namespace

MeshPtr BuildRoadMarkings(const CubicBezierCurve& curve, const MarkingLayout& l) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Markings " + std::to_string(curve.index());
    Painter p{curve, l.lift, *mesh};
    const float len = curve.length();
    // Written as a negation so that a NaN length also returns the empty mesh.
    if (!(len > 0)) return mesh;
    const float start = curve.GetSampleAtDistance(0).distance;  // along the whole track

    // Solid edge lines.
    const float outer = l.halfWidth - l.edgeInset;
    // With the default layout the line covers 4.75 to 5 on each side. On the left the signs swap
    // the order, hence the min and max.
    for (float side : {-1.0f, 1.0f}) {
        const float a = side * outer, b = side * (outer - l.edgeWidth);
        p.Strip(std::min(a, b), std::max(a, b), 0, len, kWhite);
    }
    // Kerbs in blocks counted from the track's start, so they run on across curves.
    const float period = 2 * l.kerbLength;
    // Starts at the block that the joint falls in. For a start of 5 and blocks of 2, first is 4:
    // that block is red and covers -1 to 1 here, clamped to 0 to 1, and the next at 6 is white.
    // kerbLength must be above zero for the loop to advance.
    const float first = std::floor(start / l.kerbLength) * l.kerbLength;
    for (float d = first; d < start + len; d += l.kerbLength) {
        // The small margin keeps a remainder that rounding left just short of kerbLength from
        // turning a white block red.
        const bool red = std::fmod(std::fabs(d), period) < l.kerbLength - 1e-3f;
        for (float side : {-1.0f, 1.0f}) {
            const float a = side * l.halfWidth, b = side * (l.halfWidth - l.kerbWidth);
            p.Strip(std::min(a, b), std::max(a, b), d - start, d - start + l.kerbLength, red ? kRed : kWhite);
        }
    }
    // Centre dashes, also in the track's phase.
    const float dashPeriod = l.dashLength + l.dashGap;
    // For a start of 8 and a period of 7 the first dash begins at 7, and its last 2 units are
    // painted on this curve.
    for (float d = std::floor(start / dashPeriod) * dashPeriod; d < start + len; d += dashPeriod)
        p.Strip(-l.dashWidth / 2, l.dashWidth / 2, d - start, d - start + l.dashLength, kWhite);
    mesh->MarkChanged();
    return mesh;
}

void RoadMarkings::BuildIfChanged() {
    // builtAt_ starts at the largest value, so the first call with a spline builds. Only the
    // spline's count is compared: after a change to layout or material, Build has to be called
    // directly.
    if (spline && builtAt_ != spline->changeCount()) Build();
}

void RoadMarkings::Build() {
    const MarkingLayout& l = layout;
    RebuildCurvePieces(
        segments_, gameObject(), spline.get(), "Markings",
        [&l](const CubicBezierCurve& curve) { return BuildRoadMarkings(curve, l); }, material);
    if (spline) builtAt_ = spline->changeCount();
}

}  // namespace Racer::Scenes
