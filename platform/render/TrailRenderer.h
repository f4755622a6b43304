#pragma once
// A ribbon left behind a moving object: a point is added whenever the object has moved
// `minVertexDistance` while emitting, and points older than `time` seconds fade away.
// Recording runs in LateUpdate, headless too.
#include <vector>

#include "platform/render/Renderer.h"

namespace Platform {

class TrailRenderer : public Renderer {
public:
    static constexpr int executionOrder = 1000;

    float time = 1.0f;  // seconds a point lives
    float startWidth = 1.0f, endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    TrailRenderer();
    void OnEnable() override;
    void LateUpdate() override;
    // Forgets every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    // Advances the trail by dt seconds with the object where it is now.
    void Advance(float dt);

    Bounds bounds() const override;
    bool empty() const override { return points_.empty(); }
    void BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                       std::vector<std::uint32_t>& indices) const override;

private:
    struct Point {
        Vector3 position;
        float age;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace Platform
