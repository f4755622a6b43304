/*
 * Holds the points and the style of a line and answers the Renderer interface from them, computing
 * bounds and vertices from the current values on each call.
 */
#pragma once
// A camera-facing ribbon through a list of points, in world space or in its object's space.
#include <vector>

#include "platform/render/Renderer.h"

namespace Platform {

class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f, endWidth = 0.1f;
    // Scales both end widths, in the geometry and in the bounds alike.
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    LineRenderer();
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(n, 0))); }
    void SetPosition(int i, const Vector3& p);
    // Throws std::out_of_range for a bad index, negative ones included, while SetPosition ignores
    // it.
    Vector3 GetPosition(int i) const { return positions_.at(static_cast<size_t>(i)); }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    Bounds bounds() const override;
    // A single point has no segment to draw.
    bool empty() const override { return positions_.size() < 2; }
    void BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                       std::vector<std::uint32_t>& indices) const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace Platform
