/*
 * Moves a look-ahead point along the track each physics step, from the car's latest track sample.
 * The further the car is from its sample, the shorter the lead. Without a usable curve only
 * sampledDistance is refreshed.
 */
#include "race/simulation/RaceFocus.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

using namespace Platform;

namespace Racer {

void RaceFocus::FixedUpdate() {
    if (!car || !track) return;
    const CurveSample& s = car->TrackSample();
    const Vector3 v = car->TrackPosition() - s.location;
    // With distance 16, a car 5 units off gets a = 1 and a lead of 14.95; the cap of 12 still
    // leaves 3.4.
    const float a = std::min(glm::dot(v, v) / 25, 0.75f * distance);
    const float along = glm::dot(v, s.binormal);  // s.binormal is a unit vector
    sampledDistance = std::max(along * along - 9, 0.0f);
    if (!s.curve || !s.curve->initialised()) return;

    // Held within the track so the run-out does not throw every step.
    const float d = std::clamp(s.distance + distance - a - 0.05f * a, 0.0f, track->Length());
    const CurveSample f = track->GetSampleAtDistance(d);
    tangent = s.tangent;
    center = s.location;
    transform().SetPosition(f.location + track->transform().position() + Vector3(v.x, 0.67f, v.z));
    const Vector3 look = f.location - s.location;
    if (glm::dot(look, look) > 1e-10f) transform().SetRotation(Math3D::LookRotation(look));
    centerOffset = std::fabs(glm::dot(v, s.binormal));
}

}  // namespace Racer
