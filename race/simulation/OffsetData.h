#pragma once
// One clearance push of a placement: what was pushed, from where, and by how much.
#include "platform/math/Types.h"

namespace Racer {

struct OffsetData {
    Platform::Vector3 binormal{0, 0, 0};  // the sample's binormal
    Platform::Vector3 offset{0, 0, 0};    // the push applied
    Platform::Vector3 position{0, 0, 0};  // the sample's location
    Platform::Vector3 up{0, 0, 0};        // the sample's up
    Platform::Vector3 oldPos{0, 0, 0};    // the object's position before the push
};

}  // namespace Racer
