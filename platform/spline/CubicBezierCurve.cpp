/*
 * Turns a pair of spline nodes into one cubic Bezier segment that can be sampled by parameter, by
 * distance or by nearest point. The constructor does the costly work once, filling tables of
 * points, cumulative arc lengths and up vectors at even parameter steps, which the const queries
 * then read. The sampling calls all end in MakeSample, which takes position and tangent straight
 * from the Bezier formula and interpolates only the up vector from its table.
 */
#include "platform/spline/CubicBezierCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/Log.h"

namespace Platform {
namespace {
constexpr float kTiny = 1e-6f;

// 5-point Gauss-Legendre on [-1, 1].
constexpr std::array<float, 5> kNodes{0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr std::array<float, 5> kWeights{0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

// Expects a unit t. Within about 8 degrees of vertical the helper switches to x, because the
// projection of y would shrink towards zero and could not be normalised.
Vector3 AnyPerpendicular(const Vector3& t) {
    const Vector3 helper = std::fabs(t.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return glm::normalize(helper - t * glm::dot(helper, t));
}

// The part of v orthogonal to unit t, normalised; zero when v is (nearly) along t.
Vector3 Orthogonal(const Vector3& v, const Vector3& t) {
    const Vector3 o = v - t * glm::dot(v, t);
    const float l = glm::length(o);
    // Zero tells the caller to fall back to another vector; for a unit v the limit is an angle of
    // about 0.006 degrees.
    return l > 1e-4f ? o / l : Vector3(0);
}

// v when finite; else logs the refusal and gives 0 (the curve's start).
float Finite(float v, const char* what) {
    if (std::isfinite(v)) return v;
    Log::Error(std::string("Spline curve: refused a non-finite ") + what + "; sampled at the start instead");
    return 0;
}

// Mirrors v in the plane whose normal is axis. Passing the squared length saves normalising axis,
// but it must not be zero. With v (1,0,0), axis (2,0,0) and axisSqr 4 the result is (-1,0,0).
Vector3 Reflect(const Vector3& v, const Vector3& axis, float axisSqr) {
    return v - axis * (2.0f / axisSqr * glm::dot(axis, v));
}
}  // namespace

CubicBezierCurve::CubicBezierCurve(const SplineNode& n1, const SplineNode& n2, int index, float distanceFromStart,
                                   const Vector3& previousUp)
    : n1_(n1), n2_(n2), index_(index), distanceFromStart_(distanceFromStart) {
    p0_ = n1.position();
    p1_ = n1.direction();
    // A node's direction is a point, not an offset, so the incoming handle is its mirror image
    // through the position. Position z 10 with direction z 15 puts p2_ at z 5, which lets
    // neighbouring curves share a tangent line at the node.
    p2_ = 2.0f * n2.position() - n2.direction();
    p3_ = n2.position();
    // A Bezier curve stays inside the convex hull of its control points, so this box contains it
    // without any sampling.
    boxMin_ = glm::min(glm::min(p0_, p1_), glm::min(p2_, p3_));
    boxMax_ = glm::max(glm::max(p0_, p1_), glm::max(p2_, p3_));

    lengths_[0] = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        points_[i] = GetLocation(t);
        if (i > 0) lengths_[i] = lengths_[i - 1] + ArcLength(static_cast<float>(i - 1) / kSteps, t);
    }
    length_ = lengths_[kSteps];

    // Rotation-minimising frame by double reflection, seeded with the node's up.
    std::array<Vector3, kSteps + 1> tangents;
    for (int i = 0; i <= kSteps; ++i) tangents[i] = GetTangent(static_cast<float>(i) / kSteps);
    // Seeds in order of preference: the node's own up, the end of the previous curve, then an
    // arbitrary perpendicular, so the table starts with a unit vector.
    Vector3 up = Orthogonal(n1.up(), tangents[0]);
    if (up == Vector3(0)) up = Orthogonal(previousUp, tangents[0]);
    if (up == Vector3(0)) up = AnyPerpendicular(tangents[0]);
    ups_[0] = up;
    for (int i = 0; i < kSteps; ++i) {
        const Vector3 v1 = points_[i + 1] - points_[i];
        const float c1 = glm::dot(v1, v1);
        Vector3 r = ups_[i], tl = tangents[i];
        // The first reflection carries the frame across the chord, the second turns the mirrored
        // tangent onto the real one; together they make a rotation. Coincident points skip their
        // reflection, which would divide by zero.
        if (c1 > 1e-12f) {
            r = Reflect(r, v1, c1);
            tl = Reflect(tl, v1, c1);
        }
        const Vector3 v2 = tangents[i + 1] - tl;
        const float c2 = glm::dot(v2, v2);
        if (c2 > 1e-12f) r = Reflect(r, v2, c2);
        const Vector3 o = Orthogonal(r, tangents[i + 1]);
        ups_[i + 1] = o == Vector3(0) ? ups_[i] : o;
    }

    // Twist the frame evenly (by arc length) so it meets the end node's up.
    const Vector3 target = Orthogonal(n2.up(), tangents[kSteps]);
    if (target != Vector3(0) && length_ > kTiny) {
        const Vector3 a = ups_[kSteps];
        // Signed angle from the propagated up to the target, measured about the end tangent. With
        // up y, target x and tangent z it is -90 degrees, and a table point at half the length
        // then turns by -45.
        const float twist = std::atan2(glm::dot(glm::cross(a, target), tangents[kSteps]), glm::dot(a, target));
        if (std::fabs(twist) > 1e-6f)
            for (int i = 1; i <= kSteps; ++i)
                ups_[i] = glm::angleAxis(twist * lengths_[i] / length_, tangents[i]) * ups_[i];
        // Stored directly so that rounding in the rotation does not reach endUp(), which seeds the
        // next curve.
        ups_[kSteps] = target;
    }
}

Vector3 CubicBezierCurve::GetLocation(float t) const {
    const float u = 1 - t;
    return u * u * u * p0_ + 3 * u * u * t * p1_ + 3 * u * t * t * p2_ + t * t * t * p3_;
}

Vector3 CubicBezierCurve::GetVelocity(float t) const {
    const float u = 1 - t;
    return 3 * u * u * (p1_ - p0_) + 6 * u * t * (p2_ - p1_) + 3 * t * t * (p3_ - p2_);
}

Vector3 CubicBezierCurve::GetTangent(float t) const {
    Vector3 v = GetVelocity(t);
    float l = glm::length(v);
    if (l < kTiny) {
        // A handle on its node: the direction comes from the second derivative there.
        const Vector3 acc = 6 * (1 - t) * (p2_ - 2.0f * p1_ + p0_) + 6 * t * (p3_ - 2.0f * p2_ + p1_);
        // Leaving a standstill, the curve moves along the acceleration; arriving at one, it moves
        // against it. With p2_ on p3_ at t = 1, acc is 6 * (p1_ - p3_), so the negated value
        // points forward.
        v = t < 0.5f ? acc : -acc;
        l = glm::length(v);
        if (l < kTiny) {
            v = p3_ - p0_;
            l = glm::length(v);
        }
        // All fallbacks vanished, as when the four control points coincide; forward z is also the
        // default tangent of CurveSample.
        if (l < kTiny) return {0, 0, 1};
    }
    return v / l;
}

// Integrates the speed by quadrature: the nodes are mapped from [-1, 1] onto [t0, t1], and the
// factor half rescales the sum to that interval.
float CubicBezierCurve::ArcLength(float t0, float t1) const {
    const float half = 0.5f * (t1 - t0), mid = 0.5f * (t0 + t1);
    float sum = 0;
    for (size_t k = 0; k < kNodes.size(); ++k) sum += kWeights[k] * glm::length(GetVelocity(mid + half * kNodes[k]));
    return sum * half;
}

float CubicBezierCurve::DistanceAtTime(float t) const {
    t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // NaN to 0, which std::clamp would pass on
    // The cap matters at t = 1, where the product is 32: interval 31 is used and integrated in
    // full. At t = 0.5 the integral is empty and the result is lengths_[16].
    const int i = std::min(static_cast<int>(t * kSteps), kSteps - 1);
    return lengths_[i] + ArcLength(static_cast<float>(i) / kSteps, t);
}

float CubicBezierCurve::TimeAtDistance(float d) const {
    if (d <= 0) return 0;
    if (d >= length_) return 1;
    // upper_bound gives the first entry beyond d, so the interval starts one earlier. With entries
    // 0, 1, 2, 3 and d = 2.25 it finds index 3, hence i = 2, and the guess lies a quarter of the
    // way into that interval.
    const int i = std::clamp(
        static_cast<int>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin()) - 1, 0, kSteps - 1);
    const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
    const float span = lengths_[i + 1] - lengths_[i];
    float t = span > kTiny ? t0 + (t1 - t0) * (d - lengths_[i]) / span : t0;
    // Newton on s(t) = d; the table guess is already close, one step reaches float precision.
    for (int k = 0; k < 1; ++k) {
        const float speed = glm::length(GetVelocity(t));
        if (speed < kTiny) break;
        // The derivative of arc length is the speed, hence the division. The clamp keeps the step
        // inside the interval that is known to contain d.
        t = std::clamp(t - (lengths_[i] + ArcLength(t0, t) - d) / speed, t0, t1);
    }
    return t;
}

Vector3 CubicBezierCurve::FrameUp(float t, const Vector3& tangent) const {
    // Not std::clamp: NaN passes through it, and the cast of NaN to int indexes out of bounds.
    const float x = (t > 0 ? std::min(t, 1.0f) : 0.0f) * kSteps;
    const int i = std::min(static_cast<int>(x), kSteps - 1);
    // The blend of two ups is in general neither unit length nor square to the tangent at t, so it
    // is projected again before use.
    const Vector3 up = glm::mix(ups_[i], ups_[i + 1], x - static_cast<float>(i));
    const Vector3 o = Orthogonal(up, tangent);
    return o == Vector3(0) ? AnyPerpendicular(tangent) : o;
}

CurveSample CubicBezierCurve::GetSample(float t) const {
    // Has to come before the clamp, which would let NaN through. Infinity also becomes 0, so it
    // samples the start rather than the end.
    t = Finite(t, "time");
    t = std::clamp(t, 0.0f, 1.0f);
    return MakeSample(t, DistanceAtTime(t));
}

CurveSample CubicBezierCurve::MakeSample(float t, float distanceInCurve) const {
    CurveSample s;
    s.timeInCurve = t;
    s.location = GetLocation(t);
    s.tangent = GetTangent(t);
    s.distanceInCurve = distanceInCurve;
    s.distance = distanceFromStart_ + s.distanceInCurve;
    // Roll and scale follow arc length rather than t, so they change evenly along the path: from 0
    // to 90 degrees, a quarter of the length gives 22.5.
    const float f = length_ > kTiny ? s.distanceInCurve / length_ : t;
    s.roll = n1_.roll() + (n2_.roll() - n1_.roll()) * f;
    s.scale = n1_.scale() + (n2_.scale() - n1_.scale()) * f;
    s.up = FrameUp(t, s.tangent);
    if (s.roll != 0) s.up = glm::normalize(glm::angleAxis(s.roll * Deg2Rad, s.tangent) * s.up);
    s.binormal = glm::cross(s.tangent, s.up);
    s.rotation = Math3D::LookRotation(s.tangent, s.up);
    // Requires the curve to be owned by a shared_ptr. The sample shares that ownership and so
    // keeps the curve alive after the spline drops it.
    s.curve = shared_from_this();
    return s;
}

CurveSample CubicBezierCurve::GetSampleAtDistance(float d) const {
    d = Finite(d, "distance");
    d = std::clamp(d, 0.0f, length_);
    // Passes d on instead of measuring it again from the time, so the sample reports exactly the
    // clamped distance.
    return MakeSample(TimeAtDistance(d), d);
}

CurveSample CubicBezierCurve::GetProjectionSample(const Vector3& p) const {
    int best = 0;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (int i = 0; i <= kSteps; ++i) {
        const Vector3 d = points_[i] - p;
        const float sqr = glm::dot(d, d);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = i;
        }
    }
    // Golden-section search around the nearest table point.
    float lo = static_cast<float>(std::max(best - 1, 0)) / kSteps;
    float hi = static_cast<float>(std::min(best + 1, kSteps)) / kSteps;
    auto sqrAt = [&](float t) {
        const Vector3 d = GetLocation(t) - p;
        return glm::dot(d, d);
    };
    constexpr float g = 0.6180339887f;
    float a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    float fa = sqrAt(a), fb = sqrAt(b);
    // Each pass keeps 0.618 of the bracket and reuses one of the two evaluations. After 28 passes
    // a width of 1/16 is down to about 1e-7, near float resolution.
    for (int k = 0; k < 28; ++k) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = sqrAt(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = sqrAt(b);
        }
    }
    float t = 0.5f * (lo + hi);
    float ft = sqrAt(t);
    const float tb = static_cast<float>(best) / kSteps;
    // The search result is an interior midpoint, so the table point wins when it is closer, for
    // instance exactly at an end of the curve.
    if (bestSqr < ft) t = tb;
    return GetSample(t);
}

float CubicBezierCurve::BoundsSqrDistance(const Vector3& p) const {
    // Per axis the larger term is the overshoot beyond the box, and zero inside it. For a box from
    // 0 to 10 and p at 13, the terms are -13 and 3, adding 9.
    const Vector3 d = glm::max(glm::max(boxMin_ - p, p - boxMax_), Vector3(0));
    return glm::dot(d, d);
}

}  // namespace Platform
