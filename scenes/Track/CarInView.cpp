/*
 * Shortens the sideways part of the rig's look offset when it exceeds a limit worked out from the
 * car's distance and the camera's view.
 */
#include "scenes/Track/CarInView.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

using namespace Platform;

namespace Racer::Scenes {

float CarInView::Limit(float distance, float fovDegrees, float aspect, float share) {
    // Half the view's width at distance 1. At 62 degrees and aspect 1.78 it is about 1.07, so a
    // car 11 units away with share 0.6 gets a limit of about 7.1.
    const float halfWidth = std::tan(fovDegrees * 0.5f * 3.14159265f / 180) * aspect;
    return std::max(distance, 0.0f) * halfWidth * share;
}

void CarInView::Update() {
    if (!car || !rig || !car->cam) return;
    const Vector3 off = rig->rotationOffset;
    const Vector3 up(0, 1, 0);
    const Vector3 vertical = up * glm::dot(off, up);
    Vector3 side = off - vertical;
    const float distance = glm::length(car->transform().position() - rig->transform().position());
    const float limit = Limit(distance, car->cam->fieldOfView, car->cam->aspect(), share);
    const float len = glm::length(side);
    // A zero length leaves here too, before the division.
    if (len <= limit || len <= 0) return;
    side *= limit / len;
    rig->rotationOffset = side + vertical;
}

}  // namespace Racer::Scenes
