/*
 * Turns a car's chase rig into a spectator's camera. WatchFromBehind rewires the rig once, then
 * SpectatorCamera sets its offsets each frame, looking towards the focus and rising while InTheWay
 * finds the rival on the line of sight.
 */
#include "scenes/Track/SpectatorCamera.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"
#include "scenes/Track/TrackOpponent.h"

using namespace Platform;

namespace Racer::Scenes {

bool SpectatorCamera::InTheWay(const Vector3& eye, const Vector3& target, const Vector3& blocker, float radius) {
    const Vector3 line = target - eye;
    const float len2 = glm::dot(line, line);
    if (len2 < 1e-6f) return false;
    // t is how far along the line the blocker lies: 0 at the eye, 1 at the target. For an eye at
    // the origin, a target at z 10 and a blocker at (1, 0, 5), t is 0.5 and the distance 1, so a
    // radius of 2 counts as blocked.
    const float t = glm::dot(blocker - eye, line) / len2;
    if (t <= 0 || t >= 1) return false;
    const Vector3 off = blocker - (eye + line * t);
    return glm::dot(off, off) < radius * radius;
}

void SpectatorCamera::Update() {
    if (!rig || !car || !car->Motor()) return;
    const bool blocked =
        rival && rival->Motor() &&
        InTheWay(rig->transform().position(), car->Motor()->position(), rival->Motor()->position(), clearance);
    const float wanted = blocked ? overRival : 0.0f;
    // Eases towards the wanted height; the cap at 1 stops a frame longer than 0.25 seconds from
    // overshooting.
    lift += (wanted - lift) * std::min(1.0f, 4 * Time::deltaTime());
    rig->positionOffset = Vector3(0, height + lift, 0);
    rig->rotationOffset = focus ? (focus->transform().position() - car->transform().position()) * lead : Vector3(0);
}

RaceFocus* WatchFromBehind(RaceCar& car, RaceCar& rival, Spline& track) {
    // Taken before GiveRescueRig, so this stays the rig that films.
    Follower* rig = car.dolly.get();
    if (!rig || !car.cam) return nullptr;
    // The car keeps writing its offsets, into a rig that films nothing.
    GiveRescueRig(car);
    auto* focus = World::Current().CreateObject("Race Focus")->AddComponent<RaceFocus>();
    focus->track = &track;
    focus->car = &car;
    focus->FixedUpdate();  // where it is from the first frame
    rig->LookAt(&car.transform());
    auto* watch = rig->gameObject().AddComponent<SpectatorCamera>();
    watch->rig = rig;
    watch->car = &car;
    watch->rival = &rival;
    watch->focus = focus;
    return focus;
}

}  // namespace Racer::Scenes
