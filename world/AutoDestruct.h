#pragma once
// Removes its scene object once `delay` seconds have passed.
#include "platform/runtime/Behaviour.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class AutoDestruct : public Platform::Behaviour {
public:
    float delay = 1;
    Utility::Scheduling::TimedBool destroy;

    void Awake() override { destroy = Utility::Scheduling::For(false, delay); }
    void Update() override;
};

}  // namespace Racer
