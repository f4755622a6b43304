/*
 * Gives short names to common ways of making, masking, mapping and measuring 3D vectors. One name
 * serves several overloads, so the argument type decides whether a scalar is spread over the named
 * axes or a vector keeps just those axes. The per-axis mappings, the projections and the length
 * limit are defined in the source file, and they build on the inline Pass and Dot found here.
 */
#pragma once
// Builders, per-axis mappings and small operations on 3D vectors.
#include <cstdint>
#include <tuple>

#include "platform/math/Types.h"
#include "utility/scheduling/Delegates.h"

namespace Racer {

namespace Utility::Vectors {

using Platform::Quaternion;
using Platform::Vector3;

// From a scalar.
inline Vector3 X(float s) {
    return {s, 0, 0};
}
inline Vector3 Y(float s) {
    return {0, s, 0};
}
inline Vector3 Z(float s) {
    return {0, 0, s};
}
inline Vector3 YZ(float s) {
    return {0, s, s};
}
inline Vector3 XZ(float s) {
    return {s, 0, s};
}
inline Vector3 XY(float s) {
    return {s, s, 0};
}
inline Vector3 XYZ(float s) {
    return {s, s, s};
}
// The cast selects the float overload; passing s on as an int would make this function call itself
// without end. The same holds for the int versions below.
inline Vector3 X(int s) {
    return X(static_cast<float>(s));
}
inline Vector3 Y(int s) {
    return Y(static_cast<float>(s));
}
inline Vector3 Z(int s) {
    return Z(static_cast<float>(s));
}
inline Vector3 YZ(int s) {
    return YZ(static_cast<float>(s));
}
inline Vector3 XZ(int s) {
    return XZ(static_cast<float>(s));
}
inline Vector3 XY(int s) {
    return XY(static_cast<float>(s));
}
inline Vector3 XYZ(int s) {
    return XYZ(static_cast<float>(s));
}
inline Vector3 XYZ(const std::tuple<float, float, float>& t) {
    return {std::get<0>(t), std::get<1>(t), std::get<2>(t)};
}
inline Vector3 XYZ(const std::tuple<int, int, int>& t) {
    // The casts are required, because braces reject a narrowing conversion from int to float.
    return {static_cast<float>(std::get<0>(t)), static_cast<float>(std::get<1>(t)), static_cast<float>(std::get<2>(t))};
}

// Keep some components.
inline Vector3 X(const Vector3& v) {
    return {v.x, 0, 0};
}
inline Vector3 Y(const Vector3& v) {
    return {0, v.y, 0};
}
inline Vector3 Z(const Vector3& v) {
    return {0, 0, v.z};
}
inline Vector3 YZ(const Vector3& v) {
    return {0, v.y, v.z};
}
inline Vector3 XZ(const Vector3& v) {
    return {v.x, 0, v.z};
}
inline Vector3 XY(const Vector3& v) {
    return {v.x, v.y, 0};
}

// To 2D; the underscore marks the dropped axis (a leading one is spelled "o").
inline Platform::Vector2 oYZ(const Vector3& v) {
    return {v.y, v.z};
}
inline Platform::Vector2 X_Z(const Vector3& v) {
    return {v.x, v.z};
}
inline Platform::Vector2 XY_(const Vector3& v) {
    return {v.x, v.y};
}

// Per-axis mappings.
inline float Pass(float x) {
    return x;
}
Vector3 Map(const Vector3& v, const Function& f, const Function& g, const Function& h);
// The one function is called for x, then y, then z, as braced initialisers run left to right; this
// matters if f keeps state.
Vector3 Map(const Vector3& v, const Function& f);
Vector3 MapX(const Vector3& v, const Function& f);
Vector3 MapY(const Vector3& v, const Function& f);
Vector3 MapZ(const Vector3& v, const Function& f);

// Arithmetic.
inline Vector3 Multiply(const Vector3& v, const Vector3& s) {
    return v * s;
}
inline Vector3 Divide(const Vector3& v, const Vector3& s) {
    return v / s;
}
inline Vector3 Multiply(const Vector3& v, float x, float y, float z) {
    return {v.x * x, v.y * y, v.z * z};
}
inline Vector3 Divide(const Vector3& v, float x, float y, float z) {
    return {v.x / x, v.y / y, v.z / z};
}
float Minimum(const Vector3& v);
float Maximum(const Vector3& v);
// The product is signed: an odd number of negative sides gives a negative result.
inline float Volume(const Vector3& v) {
    return v.x * v.y * v.z;
}

inline float Dot(const Vector3& v, const Vector3& w) {
    return v.x * w.x + v.y * w.y + v.z * w.z;
}
// The order of operands matters: X(1.0f) with Y(1.0f) gives (0, 0, 1), and swapping them flips the
// sign.
inline Vector3 Cross(const Vector3& v, const Vector3& w) {
    return {v.y * w.z - v.z * w.y, v.z * w.x - v.x * w.z, v.x * w.y - v.y * w.x};
}

// Projections.
inline Vector3 Reflect(const Vector3& v, const Vector3& n) {
    return v - 2 * Dot(v, n) * n;
}
// Zero for a zero normal.
Vector3 Project(const Vector3& v, const Vector3& n);
// v unchanged for a zero normal.
Vector3 Planar(const Vector3& v, const Vector3& n);

// Lengths.
Vector3 ClampTo(const Vector3& v, float magnitude);
// Squared distance.
inline float CompDist(const Vector3& v, const Vector3& w) {
    return Dot(v - w, v - w);
}

Vector3 SmoothStep(const Vector3& from, const Vector3& to, float step);

// Rotations; Euler angles in degrees.
Quaternion FromEuler(const Vector3& v);
inline Quaternion Rotation(const Vector3& v) {
    return FromEuler(v);
}
Quaternion Direction(const Vector3& v);
Quaternion Direction(const Vector3& v, const Vector3& up);

}  // namespace Utility::Vectors

}  // namespace Racer
