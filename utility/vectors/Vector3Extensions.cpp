/*
 * Computes component-wise and geometric results for 3D vectors and hands rotations to the
 * platform's math library. The functions hold no state and return new values, leaving their
 * arguments untouched. Inputs that would lead to a division by zero are caught before the
 * division.
 */
#include "utility/vectors/Vector3Extensions.h"

#include <algorithm>
#include <cmath>

namespace Racer {

namespace Utility::Vectors {

Vector3 Map(const Vector3& v, const Function& f, const Function& g, const Function& h) {
    return {f(v.x), g(v.y), h(v.z)};
}
Vector3 Map(const Vector3& v, const Function& f) {
    return {f(v.x), f(v.y), f(v.z)};
}
Vector3 MapX(const Vector3& v, const Function& f) {
    return {f(v.x), Pass(v.y), Pass(v.z)};
}
Vector3 MapY(const Vector3& v, const Function& f) {
    return {Pass(v.x), f(v.y), Pass(v.z)};
}
Vector3 MapZ(const Vector3& v, const Function& f) {
    return {Pass(v.x), Pass(v.y), f(v.z)};
}

float Minimum(const Vector3& v) {
    return std::min({v.x, v.y, v.z});
}
float Maximum(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

Vector3 Project(const Vector3& v, const Vector3& n) {
    const float nn = Dot(n, n);
    // Dividing by n·n lets n have any length: v = (3, 4, 0) on n = (0, 2, 0) gives n * 8 / 4 = (0,
    // 4, 0).
    if (nn < Platform::Epsilon) return {0, 0, 0};
    return n * Dot(v, n) / nn;
}

Vector3 Planar(const Vector3& v, const Vector3& n) {
    const float nn = Dot(n, n);
    if (nn < Platform::Epsilon) return v;
    return v - n * Dot(v, n) / nn;
}

Vector3 ClampTo(const Vector3& v, float magnitude) {
    const float sq = Dot(v, v);
    // Comparing squares avoids a root for short vectors. With magnitude 2.5, (3, 4, 0) has 25 >
    // 6.25 and is scaled by 2.5 / 5 to (1.5, 2, 0).
    if (sq > magnitude * magnitude) return v * (magnitude / std::sqrt(sq));
    return v;
}

Vector3 SmoothStep(const Vector3& from, const Vector3& to, float step) {
    const float s = std::clamp(step, 0.0f, 1.0f);
    // The weight eases in and out: 0.25 becomes 0.1875 - 0.03125 = 0.15625, while 0, 0.5 and 1
    // stay put.
    const float k = 3 * s * s - 2 * s * s * s;
    return to * k + (1 - k) * from;
}

Quaternion FromEuler(const Vector3& v) {
    return Platform::Math3D::Euler(v);
}
Quaternion Direction(const Vector3& v) {
    return Platform::Math3D::LookRotation(v, Vector3(0, 1, 0));
}
Quaternion Direction(const Vector3& v, const Vector3& up) {
    return Platform::Math3D::LookRotation(v, up);
}

}  // namespace Utility::Vectors

}  // namespace Racer
