#pragma once
// One wheel of a wheels part: its radius and where it is.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class Wheel : public Platform::Behaviour {
public:
    float radius = 0.325f;

    Platform::Vector3 position() const { return transform().position(); }
};

}  // namespace Racer
