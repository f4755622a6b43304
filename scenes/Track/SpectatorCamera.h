#pragma once
// The Track scene's camera while the AI drives the player's car too: the chase rig follows the
// car's heading as before but looks `lead` of the way from the car to the `RaceFocus` point
// running ahead of it along the track (down the road, with the car held near the middle even
// when a ramp throws it sideways), and the AI's sharp steering no longer swings it (the car writes its camera offsets
// to a rig of its own). When the rival comes between the camera and the car, the camera rises to look over it.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceFocus.h"

namespace Platform {
class Spline;
}

namespace Racer::Scenes {

class SpectatorCamera : public Platform::Behaviour {
public:
    Platform::Ref<Follower> rig;
    Platform::Ref<RaceCar> car, rival;
    Platform::Ref<RaceFocus> focus;
    float lead = 0.35f;
    float height = 3;     // over the rig's own offset
    float overRival = 5;  // more, while the rival is in the way
    float clearance = 2;  // how near the line of sight the rival counts as in the way
    float lift = 0;

    void Update() override;
    // Whether `blocker` stands within `radius` of the line from `eye` to `target`, between them.
    static bool InTheWay(const Platform::Vector3& eye, const Platform::Vector3& target,
                         const Platform::Vector3& blocker, float radius);
};

// Turns the car's chase camera into the spectator's; the focus runs ahead of the car.
RaceFocus* WatchFromBehind(RaceCar& car, RaceCar& rival, Platform::Spline& track);

}  // namespace Racer::Scenes
