#pragma once
// One node of a cubic Bezier spline. Nodes are shared: a caller may keep a node and edit it
// after inserting others; every edit bumps the owning spline's change counter. A value that is
// not finite (NaN, an infinity) is refused with a logged error and the node keeps what it had:
// one NaN would spread through every sample of the curve (and once indexed its tables with
// INT_MIN).
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/math/Types.h"

namespace Platform {

class SplineNode {
public:
    SplineNode() = default;
    SplineNode(const Vector3& position, const Vector3& direction) {
        SetPosition(position);
        SetDirection(direction);
    }
    // A copy carries the values only; it belongs to no spline.
    SplineNode(const SplineNode& o)
        : position_(o.position_), direction_(o.direction_), up_(o.up_), roll_(o.roll_), scale_(o.scale_) {}
    SplineNode& operator=(const SplineNode& o) {
        SetPosition(o.position_);
        SetDirection(o.direction_);
        SetUp(o.up_);
        SetRoll(o.roll_);
        SetScale(o.scale_);
        return *this;
    }

    const Vector3& position() const { return position_; }
    // The handle point the curve leaves this node towards (spline coordinates). The curve
    // arriving at the node comes in along the mirrored handle, so tangents are continuous.
    const Vector3& direction() const { return direction_; }
    const Vector3& up() const { return up_; }
    float roll() const { return roll_; }  // degrees about the tangent
    const Vector2& scale() const { return scale_; }

    void SetPosition(const Vector3& v) { Set(position_, v, "position"); }
    void SetDirection(const Vector3& v) { Set(direction_, v, "direction"); }
    void SetUp(const Vector3& v) { Set(up_, v, "up"); }
    void SetRoll(float v) { Set(roll_, v, "roll"); }
    void SetScale(const Vector2& v) { Set(scale_, v, "scale"); }

    static bool Finite(float v) { return std::isfinite(v); }
    template <int N>
    static bool Finite(const glm::vec<N, float>& v) {
        for (int i = 0; i < N; ++i)
            if (!std::isfinite(v[i])) return false;
        return true;
    }

private:
    friend class Spline;
    template <class T>
    void Set(T& field, const T& v, const char* what) {
        if (!Finite(v)) return Refuse(what);
        if (field == v) return;
        field = v;
        if (changes_) ++*changes_;
    }

    static void Refuse(const char* what);

    Vector3 position_{0, 0, 0};
    Vector3 direction_{0, 0, 1};
    Vector3 up_{0, 1, 0};
    float roll_ = 0;
    Vector2 scale_{1, 1};
    std::shared_ptr<std::uint64_t> changes_;  // the owning spline's counter
};

using SplineNodePtr = std::shared_ptr<SplineNode>;

}  // namespace Platform
