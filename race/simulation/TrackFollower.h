#pragma once
// What the track code needs of something driving along the track: where it is and its latest
// projection on the track. The race car provides it.
#include "platform/math/Types.h"
#include "platform/spline/CurveSample.h"

class TrackFollower {
public:
    virtual ~TrackFollower() = default;
    virtual Engine::Vector3 TrackPosition() const = 0;
    virtual const Engine::CurveSample& TrackSample() const = 0;
};
