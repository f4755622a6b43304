/*
 * Records where the object has been and turns that history into a camera-facing ribbon. Each
 * LateUpdate runs Advance, which ages the stored points, drops the expired ones and may append the
 * current position. BuildGeometry reads the list without changing it and fills matching arrays of
 * positions, widths and colours for BuildRibbon.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Platform {

TrailRenderer::TrailRenderer() {
    SetSharedMaterial(std::make_shared<Material>("Particles"));
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    Advance(Time::deltaTime());
}

void TrailRenderer::Advance(float dt) {
    for (auto& p : points_) p.age += dt;
    // The test is strict, so a point whose age equals `time` stays one more step. This runs even
    // when not emitting, which lets an old trail die out.
    std::erase_if(points_, [&](const Point& p) { return p.age > time; });
    if (!emitting) return;
    const Vector3 here = transform().position();
    // The empty check comes first because back() on an empty vector is undefined.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, 0});
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> pts;
    for (const auto& p : points_) pts.push_back(p.position);
    if (pts.empty()) return {transform().position(), Vector3(0)};
    return BoundsOf(pts, 0.5f * std::max(startWidth, endWidth) * widthMultiplier);
}

void TrailRenderer::BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                                  std::vector<std::uint32_t>& indices) const {
    std::vector<Vector3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Newest end follows the object itself, so the ribbon never lags a frame behind.
    auto add = [&](const Vector3& p, float age) {
        // With time 2 and age 0.5, t is 0.25, so widths 1 to 0 give 0.75. A zero or negative time
        // skips the division and counts as oldest.
        const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;  // 0 newest, 1 oldest
        pts.push_back(p);
        widths.push_back((startWidth + (endWidth - startWidth) * t) * widthMultiplier);
        colors.push_back(Color::Lerp(startColor, endColor, t));
    };
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->age);
    // Skips the extra head when the object still sits on its newest point, which would make a
    // zero-length segment.
    if (emitting && !pts.empty() && glm::length(transform().position() - pts.front()) > 1e-4f) {
        pts.insert(pts.begin(), transform().position());
        widths.insert(widths.begin(), startWidth * widthMultiplier);
        colors.insert(colors.begin(), startColor);
    }
    BuildRibbon(pts, widths, colors, view, vertices, indices);
}

}  // namespace Platform
