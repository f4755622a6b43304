#include "race/simulation/CarMath.h"

namespace Racer::CarMath {

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float la = Length(a), lb = Length(b);
    // Without a direction on either side there is nothing to turn.
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vector3 ua = a / la, ub = b / lb;
    const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = Lerp(la, lb, t);
    if (angle < 1e-5f) return Normalise(Lerp(ua, ub, t)) * length;
    Vector3 axis = glm::cross(ua, ub);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite directions: turn about any axis across them.
        axis = glm::cross(ua, std::fabs(ua.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    }
    axis = glm::normalize(axis);
    const Vector3 turned = glm::angleAxis(angle * t, axis) * ua;
    return turned * length;
}

}  // namespace Racer::CarMath
