#pragma once
// How a follower chases its targets: per-axis catch-up rates, offsets and their frames. A shared
// data asset: several followers may use one configuration.
#include <memory>

#include "platform/math/Types.h"

namespace Racer {

class FollowerConfig {
public:
    Platform::Vector3 movementSpeed{0, 0, 0};  // per axis, per second
    Platform::Vector3 positionOffset{0, 0, 0};
    bool movementIsRelative = false;  // the offset turns with the target
    bool multiplyMovementByDistance = false;
    Platform::Vector3 rotationSpeed{0, 0, 0};   // per axis, per second
    Platform::Vector3 rotationOffset{0, 0, 0};  // of the look-at point
    bool rotationIsRelative = false;
    bool multiplyRotationByDistance = false;
    float dynamicSpeed = 1;  // easing of the live offsets per update
    bool transformLocally = false;

    // Every follower of the current world that uses this configuration snaps to it.
    void Synchronize() const;
};

using FollowerConfigPtr = std::shared_ptr<FollowerConfig>;

}  // namespace Racer
