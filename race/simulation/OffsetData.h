#pragma once
// One clearance push of a placement: what was pushed, from where, and by how much.
#include "platform/math/Types.h"

struct OffsetData {
    Engine::Vector3 binormal{0, 0, 0};  // the sample's binormal
    Engine::Vector3 offset{0, 0, 0};    // the push applied
    Engine::Vector3 position{0, 0, 0};  // the sample's location
    Engine::Vector3 up{0, 0, 0};        // the sample's up
    Engine::Vector3 oldPos{0, 0, 0};    // the object's position before the push
};
