#pragma once
// What the track code needs of something driving along the track: where it is and its latest
// projection on the track. The race car provides it.
#include "platform/math/Types.h"
#include "platform/spline/CurveSample.h"

namespace Racer {

class TrackFollower {
public:
    virtual ~TrackFollower() = default;
    virtual Platform::Vector3 TrackPosition() const = 0;
    virtual const Platform::CurveSample& TrackSample() const = 0;
};

}  // namespace Racer
