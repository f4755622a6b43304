#pragma once
// The Track scene has no finish: the generated track simply stops (its last stretch is kept
// free of props and ramps, as a race would end before it), and cars that drive on fall off the
// end of the road beside the end of its slab. So, a lap: once a car comes within `endMargin`
// of the end, both cars go back to the start grid, at rest, and the chase camera snaps behind
// them.
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"

namespace Racer::Scenes {

class TrackLoop : public Platform::Behaviour {
public:
    struct Slot {
        Platform::Ref<RaceCar> car;
        float side = 0;  // across the grid, along the track's binormal
    };
    Platform::Ref<Platform::Spline> track;
    std::vector<Slot> cars;
    Platform::Ref<Follower> camera;  // the chase rig that films them
    float startDistance = 20;
    float endMargin = 60;
    int laps = 0;

    void FixedUpdate() override;
    void Restart();
};

}  // namespace Racer::Scenes
