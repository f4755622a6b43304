/*
 * Colour conversions plus rotation, vector and scalar helpers built on GLM. Angles are passed in
 * and returned in degrees and are converted to radians only around the GLM and trigonometric
 * calls. No function here keeps state between calls, so SmoothDamp's running velocity lives with
 * the caller. Axes and directions too short to normalise get a fixed result, such as the identity
 * or a zero vector, where a division would give NaN. Some helpers rest on others: Euler multiplies
 * three AngleAxis turns, and RotateTowards sizes its step from Angle.
 */
#include "platform/math/Types.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Hue comes out as a fraction of a full turn, not in degrees: pure blue gives (0 - 0) / 1 + 4 = 4,
// then 4 / 6 = 0.667. Greys have no hue and report 0; black also reports saturation 0, which
// avoids dividing by zero.
void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r) {
        h = (c.g - c.b) / d;
        if (h < 0) h += 6;
    } else if (mx == c.g) {
        h = (c.b - c.r) / d + 2;
    } else {
        h = (c.r - c.g) / d + 4;
    }
    h /= 6;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s <= 0) return {v, v, v, 1};
    h = h - std::floor(h);
    const float hh = h * 6;
    // A tiny negative hue can round up to exactly 1 after the wrap, making hh 6; the modulo sends
    // that back to sector 0.
    const int i = static_cast<int>(std::floor(hh)) % 6;
    const float f = hh - std::floor(hh);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    Color c;
    switch (i) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    if (!hdr) {
        c.r = std::clamp(c.r, 0.f, 1.f);
        c.g = std::clamp(c.g, 0.f, 1.f);
        c.b = std::clamp(c.b, 0.f, 1.f);
    }
    c.a = 1;
    return c;
}

namespace Math3D {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-12f) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quaternion Euler(const Vector3& d) {
    // z first, then x, then y: q = qy * qx * qz
    return AngleAxis(d.y, up) * AngleAxis(d.x, right) * AngleAxis(d.z, forward);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in a float, so this keeps
    // the result below 360.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

// Undoes Euler by reading the angles from the rotation matrix, each wrapped to 0 up to 360, so a
// pitch of -30 comes back as 330.
Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz ; m[col][row]
    const float sx = -m[2][1];  // row1 col2
    float x, y, z;
    if (std::fabs(sx) < 0.999999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same line and can't be told apart,
        // so z is set to 0 and y takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& fwdIn, const Vector3& upIn) {
    const float fl = glm::length(fwdIn);
    if (fl < 1e-6f) return Identity();
    const Vector3 f = fwdIn / fl;
    Vector3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // up parallel to forward: pick any perpendicular
        r = glm::cross(std::fabs(f.y) < 0.99f ? up : right, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    if (glm::length(a) == 0 || glm::length(b) == 0) return Identity();
    return glm::rotation(a, b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // pushing acos into NaN.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, which makes RotateTowards finish
    // exactly on its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float a = Angle(from, to);
    const float s = glm::dot(axis, glm::cross(from, to));
    // Parallel and opposite vectors have a zero cross product and take the positive sign, so
    // opposite ones give +180.
    return s < 0 ? -a : a;
}

Vector3 Normalized(const Vector3& v) {
    const float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
Vector3 MoveTowards(const Vector3& a, const Vector3& b, float maxDelta) {
    const Vector3 d = b - a;
    const float m = glm::length(d);
    if (m <= maxDelta || m == 0) return b;
    return a + d / m * maxDelta;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    const float nn = glm::dot(n, n);
    if (nn < Epsilon) return v;
    // Dividing by the squared length means n need not be a unit vector.
    return v - n * glm::dot(v, n) / nn;
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
float MoveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta) return b;
    return a + (b > a ? maxDelta : -maxDelta);
}
// Shortest signed turn from a to b, above -180 and up to 180: from 350 to 10, -340 becomes 20.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // The goal moves along with the clamped gap to limit speed, which is why the real one was
    // saved in original.
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True once the step has passed the real target; the value then lands on it and doesn't swing
    // back.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}
Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns applies scale first, then rotation, then translation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

}  // namespace Math3D
}  // namespace Platform
