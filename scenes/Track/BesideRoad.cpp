#include "scenes/Track/BesideRoad.h"

#include <cmath>

#include "platform/runtime/GameObject.h"

using namespace Platform;

namespace Racer::Scenes {

void BesideRoad::Settle() {
    if (!track || track->curves().empty()) return;
    const Vector3 origin = track->transform().position();
    const Vector3 p = transform().position() - origin;
    const CurveSample s = track->GetProjectionSample(p);
    // Level sideways, so a banked road does not tip the object into the air.
    Vector3 right = -s.binormal;
    right.y = 0;
    if (glm::dot(right, right) < 1e-8f) right = Vector3(1, 0, 0);
    right = Math3D::Normalized(right);
    const float off = std::fabs(glm::dot(p - s.location, right));
    const float dir = side < 0 ? -1.0f : 1.0f;
    transform().SetPosition(origin + s.location + right * (dir * (clearance + off)) - Vector3(0, sink, 0));
    Vector3 facing = -s.tangent;
    facing.y = 0;
    if (glm::dot(facing, facing) > 1e-8f) transform().SetRotation(Math3D::LookRotation(Math3D::Normalized(facing)));
}

}  // namespace Racer::Scenes
