#pragma once
// One cubic Bezier segment between two spline nodes, with an arc-length table and a
// rotation-minimising frame. A curve is immutable: the spline builds fresh curves when its
// nodes change and detaches the old ones (they then read as not initialised).
#include <array>
#include <memory>
#include <vector>

#include "platform/spline/CurveSample.h"
#include "platform/spline/SplineNode.h"

namespace Platform {

class CubicBezierCurve : public std::enable_shared_from_this<CubicBezierCurve> {
public:
    // Table resolution: the frame is propagated and the arc length tabulated over this many
    // steps of the parameter.
    static constexpr int kSteps = 32;

    // `previousUp` is the up at the end of the previous curve; it seeds the frame where the
    // node's own up is parallel to the tangent.
    CubicBezierCurve(const SplineNode& n1, const SplineNode& n2, int index, float distanceFromStart,
                     const Vector3& previousUp);

    const SplineNode& n1() const { return n1_; }
    const SplineNode& n2() const { return n2_; }
    int index() const { return index_; }
    float length() const { return length_; }
    float distanceFromStart() const { return distanceFromStart_; }
    // False once the spline that built it has rebuilt its curves.
    bool initialised() const { return attached_; }
    void Detach() { attached_ = false; }

    Vector3 GetLocation(float t) const;
    Vector3 GetVelocity(float t) const;  // dB/dt
    Vector3 GetTangent(float t) const;   // unit
    float DistanceAtTime(float t) const;
    float TimeAtDistance(float d) const;  // d clamped to 0..length

    CurveSample GetSample(float t) const;
    CurveSample GetSampleAtDistance(float d) const;  // d within the curve, clamped
    CurveSample GetProjectionSample(const Vector3& p) const;
    // Squared distance from p to the box around the control points: a lower bound of the
    // squared distance from p to the curve.
    float BoundsSqrDistance(const Vector3& p) const;
    const Vector3& endUp() const { return ups_[kSteps]; }

private:
    float ArcLength(float t0, float t1) const;
    CurveSample MakeSample(float t, float distanceInCurve) const;
    Vector3 FrameUp(float t, const Vector3& tangent) const;

    SplineNode n1_, n2_;
    int index_;
    float distanceFromStart_;
    bool attached_ = true;
    Vector3 p0_, p1_, p2_, p3_;
    float length_ = 0;
    std::array<float, kSteps + 1> lengths_{};  // arc length at t = i / kSteps
    std::array<Vector3, kSteps + 1> points_{};
    std::array<Vector3, kSteps + 1> ups_{};  // rotation-minimising up, before roll
    Vector3 boxMin_, boxMax_;
};

using CurvePtr = std::shared_ptr<const CubicBezierCurve>;

}  // namespace Platform
