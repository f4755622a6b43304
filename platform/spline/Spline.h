#pragma once
// A cubic Bezier spline of nodes, held as a component. Curves, lengths and frames are
// rebuilt lazily after any change of the node list or of a node.
//
// Coordinates are the owning object's local coordinates ("spline coordinates").
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/spline/CubicBezierCurve.h"
#include "platform/spline/CurveSample.h"
#include "platform/spline/SplineNode.h"

namespace Platform {

class Spline : public Component {
public:
    Spline();

    const std::vector<SplineNodePtr>& nodes() const { return nodes_; }
    const std::vector<CurvePtr>& curves() const;
    float Length() const;

    // Back to the two default nodes: node 0 is the start, node 1 the end.
    void Reset();
    void AddNode(const SplineNodePtr& node);
    // `index` 0..nodes().size(); fails with std::out_of_range otherwise.
    void InsertNode(int index, const SplineNodePtr& node);
    void RemoveNode(const SplineNodePtr& node);  // keeps at least two nodes

    // Bumped by every change of the node list or of a node's values.
    std::uint64_t changeCount() const { return *changes_; }
    // Bumped only by changes of the node list (reset, insert, add, remove).
    std::uint64_t nodeListVersion() const { return nodeListVersion_; }

    // 0 <= d <= Length(); anything else (also not-a-number) throws std::out_of_range.
    CurveSample GetSampleAtDistance(float d) const;
    CurveSample GetSample(float t) const;  // t in 0..number of curves
    // The sample nearest to p over the whole spline.
    CurveSample GetProjectionSample(const Vector3& p) const;
    // The sample nearest to p on one curve.
    static CurveSample GetProjectionSample(const CubicBezierCurve& curve, const Vector3& p) {
        return curve.GetProjectionSample(p);
    }

private:
    void Changed(bool listChanged);
    void Refresh() const;
    void Adopt(const SplineNodePtr& node);
    void Release(const SplineNodePtr& node);

    std::vector<SplineNodePtr> nodes_;
    std::shared_ptr<std::uint64_t> changes_ = std::make_shared<std::uint64_t>(0);
    std::uint64_t nodeListVersion_ = 0;
    mutable std::vector<CurvePtr> curves_;
    mutable std::vector<float> starts_;
    mutable std::uint64_t builtAt_ = ~std::uint64_t(0);
    mutable float length_ = 0;
};

}  // namespace Platform
