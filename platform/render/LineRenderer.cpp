/*
 * Turns a list of points into ribbon geometry. WorldPositions comes first in both the bounds and
 * the drawing path, so the later steps work in world space whichever space the points are stored
 * in. BuildGeometry then gives each point a width and a colour and leaves the vertices to
 * BuildRibbon.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace Platform {

LineRenderer::LineRenderer() {
    SetSharedMaterial(std::make_shared<Material>("Unlit"));
}

void LineRenderer::SetPosition(int i, const Vector3& p) {
    if (i < 0 || static_cast<size_t>(i) >= positions_.size()) return;
    positions_[static_cast<size_t>(i)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const auto pts = WorldPositions();
    if (pts.empty()) return {transform().position(), Vector3(0)};
    return BoundsOf(pts, 0.5f * std::max(startWidth, endWidth) * widthMultiplier);
}

void LineRenderer::BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                                 std::vector<std::uint32_t>& indices) const {
    auto pts = WorldPositions();
    // Repeating the first point closes the line: four points become five, so t steps by 0.25 and
    // the closing segment ends at the end width and colour.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    const size_t n = pts.size();
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        colors[i] = Color::Lerp(startColor, endColor, t);
    }
    BuildRibbon(pts, widths, colors, view, vertices, indices);
}

}  // namespace Platform
