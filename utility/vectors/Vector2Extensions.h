#pragma once
// Builders, per-axis mappings and small operations on 2D vectors.
#include <tuple>

#include "platform/math/Types.h"
#include "utility/scheduling/Delegates.h"
#include "utility/vectors/Vector3Extensions.h"

namespace Racer {

namespace Utility::Vectors {

using Platform::Vector2;

// From a scalar; a leading underscore is spelled "o" (zero in that slot).
inline Vector2 X_(float s) {
    return {s, 0};
}
inline Vector2 oY(float s) {
    return {0, s};
}
inline Vector2 X_(int s) {
    return X_(static_cast<float>(s));
}
inline Vector2 oY(int s) {
    return oY(static_cast<float>(s));
}
inline Vector2 XY(const std::tuple<float, float>& t) {
    return {std::get<0>(t), std::get<1>(t)};
}

inline Vector2 X(const Vector2& v) {
    return {v.x, 0};
}
inline Vector2 Y(const Vector2& v) {
    return {0, v.y};
}

// The 2D point laid on the ground plane at height y.
inline Vector3 X_Y(const Vector2& v, float y) {
    return {v.x, y, v.y};
}
inline Vector3 XY_(const Vector2& v, float z) {
    return {v.x, v.y, z};
}

inline Vector2 Map(const Vector2& v, const Function& f, const Function& g) {
    return {f(v.x), g(v.y)};
}
inline Vector2 Map(const Vector2& v, const Function& f) {
    return {f(v.x), f(v.y)};
}
inline Vector2 MapX(const Vector2& v, const Function& f) {
    return {f(v.x), Pass(v.y)};
}
inline Vector2 MapY(const Vector2& v, const Function& f) {
    return {Pass(v.x), f(v.y)};
}

inline Vector2 Multiply(const Vector2& v, const Vector2& s) {
    return v * s;
}
inline Vector2 Divide(const Vector2& v, const Vector2& s) {
    return v / s;
}
inline Vector2 Multiply(const Vector2& v, float x, float y) {
    return {v.x * x, v.y * y};
}
inline Vector2 Divide(const Vector2& v, float x, float y) {
    return {v.x / x, v.y / y};
}
inline float Minimum(const Vector2& v) {
    return v.x < v.y ? v.x : v.y;
}
inline float Maximum(const Vector2& v) {
    return v.x > v.y ? v.x : v.y;
}
inline float Area(const Vector2& v) {
    return v.x * v.y;
}

Vector2 ClampTo(const Vector2& v, float magnitude);
// Counter-clockwise for positive angles, in degrees.
Vector2 RotateBy(const Vector2& v, float angle);

}  // namespace Utility::Vectors

}  // namespace Racer
