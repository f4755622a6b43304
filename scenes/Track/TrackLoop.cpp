/*
 * Checks in each physics step how far the cars have come and, once one is past the end margin,
 * puts them all back at the start pose. Both methods do nothing without a track.
 */
#include "scenes/Track/TrackLoop.h"

#include <string>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

using namespace Platform;

namespace Racer::Scenes {

void TrackLoop::FixedUpdate() {
    if (!track || track->curves().empty()) return;
    // With the default margin of 60, a track 1000 units long restarts the cars past 940.
    const float end = track->Length() - endMargin;
    for (const Slot& slot : cars)
        if (slot.car && slot.car->sample.distance > end) {
            // Restart moves the whole grid, so the scan stops here; going on could count a second
            // lap.
            Restart();
            return;
        }
}

void TrackLoop::Restart() {
    if (!track) return;
    ++laps;
    // The first restart makes `laps` 1 and announces lap 2.
    Log::Info("Track: the cars go back to the start for lap " + std::to_string(laps + 1), this);
    const CurveSample s = track->GetSampleAtDistance(startDistance);
    const Vector3 origin = track->transform().position();
    for (const Slot& slot : cars) {
        RaceCar* car = slot.car.get();
        if (!car || !car->Motor() || !car->Motor()->body) continue;
        const Vector3 p = origin + s.location + s.binormal * slot.side + Vector3(0, 0.55f, 0);
        Rigidbody& body = *car->Motor()->body;
        body.SetPosition(p);
        body.SetVelocity(Vector3(0));
        body.SetAngularVelocity(Vector3(0));
        car->transform().SetPosition(p);
        car->transform().SetRotation(Math3D::LookRotation(s.tangent));
        car->surface = Vector3(0, 1, 0);
        car->forward = s.tangent;
        car->Motor()->Align(car->forward, car->surface, p);
        car->TakeSample(true);
    }
    if (camera) camera->ApplyTransform();
}

}  // namespace Racer::Scenes
