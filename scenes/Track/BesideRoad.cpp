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
    // Sideways in the road's banked frame, as the land beside it is laid.
    const Vector3 right = -s.binormal;
    const float off = std::fabs(glm::dot(p - s.location, right));
    const float dir = side < 0 ? -1.0f : 1.0f;
    transform().SetPosition(origin + s.location + right * (dir * (clearance + off)) - s.up * sink);
    // A landmark's front is its -z side: that side towards the cars coming along the track.
    Vector3 along = s.tangent;
    along.y = 0;
    if (glm::dot(along, along) > 1e-8f) transform().SetRotation(Math3D::LookRotation(Math3D::Normalized(along)));
}

}  // namespace Racer::Scenes
