/*
 * Builds a ring of points by turning one offset vector step by step around a fixed axis, keeping
 * nothing between calls.
 */
#include "race/simulation/PointsGenerator.h"

#include "platform/runtime/Transform.h"

using namespace Platform;

namespace Racer {

std::vector<Vector3> PointsGenerator::GeneratePositions(const Vector3& position, const Vector3& velocity,
                                                        float separation, int count) {
    std::vector<Vector3> points;
    if (count <= 0) return points;
    const Vector3 axis = Math3D::Normalized(glm::cross(velocity, Vector3(1, 0, 0)));
    const float stepDegrees = 360.0f / static_cast<float>(count);
    const Quaternion step = Math3D::AngleAxis(stepDegrees, axis);
    // With 8 points the step is 45 degrees and the first sits at 22.5, so the direction of travel
    // falls midway between the last and first.
    Vector3 offset = Math3D::AngleAxis(stepDegrees / 2, axis) * (Math3D::Normalized(velocity) * separation);
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back(position + offset);
        offset = step * offset;
    }
    return points;
}

}  // namespace Racer
