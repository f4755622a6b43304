#pragma once
// Keeps a roadside object off the road: after the object was put somewhere along the track
// (by a `PositionRandomizer` added before it, which may land it on the tarmac), it moves out
// sideways to `clearance` beyond the track's centre line plus how far off the line it landed, on
// the land beside the road there (which lies in the road's banked frame, `sink` below it, so
// never in the air or under a hill), turned to face the cars that come. Once, when first active.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"

namespace Racer::Scenes {

class BesideRoad : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Spline> track;
    float clearance = 12;  // from the centre line to the object's origin, at least
    float side = 1;        // +1 right of the road, -1 left
    float sink = 0.2f;     // below the road's surface: on the land beside it, the foot buried

    void Start() override { Settle(); }
    void Settle();
};

}  // namespace Racer::Scenes
