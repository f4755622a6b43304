#pragma once
// Points evenly spaced on a circle around a direction of travel.
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class PointsGenerator : public Platform::Behaviour {
public:
    float separation = 1;
    int count = 8;

    Platform::Vector3 position() const { return transform().position(); }
    Platform::Vector3 velocity() const { return transform().forward(); }

    // `count` points at `separation` from `position` on the circle about velocity x (1,0,0),
    // the first half a step round from the direction of travel.
    static std::vector<Platform::Vector3> GeneratePositions(const Platform::Vector3& position,
                                                            const Platform::Vector3& velocity, float separation,
                                                            int count);
};

}  // namespace Racer
