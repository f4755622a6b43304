#pragma once
// The vector rules the car physics is written in: normalise gives zero for tiny vectors,
// removing a component leaves the vector alone for a zero axis, and the vector slerp turns the
// direction and blends the length, as the engine's own does.
#include <algorithm>
#include <cmath>

#include "platform/math/Types.h"

namespace Racer::CarMath {

using Platform::Vector3;

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Length(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
// Zero when |v| <= 0.00001.
inline Vector3 Normalise(const Vector3& v) {
    const float l = Length(v);
    return l > 0.00001f ? v / l : Vector3(0);
}
// a - n (a . n) / |n|^2; a unchanged when |n|^2 is below the smallest float.
inline Vector3 RemoveAlong(const Vector3& a, const Vector3& n) {
    const float nn = glm::dot(n, n);
    if (nn < Platform::Epsilon) return a;
    return a - n * (glm::dot(a, n) / nn);
}
// The component of a along the unit vector u.
inline Vector3 ProjectOnUnit(const Vector3& a, const Vector3& u) {
    return u * glm::dot(a, u);
}
inline Vector3 ClampLength(const Vector3& v, float max) {
    const float l = Length(v);
    return l > max && l > 0 ? v * (max / l) : v;
}
// Turns a towards b by the fraction t of the angle between them and blends the lengths.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

}  // namespace Racer::CarMath
