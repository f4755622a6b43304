#pragma once
// Puts its object at a random spot beside the track when first active, or removes it.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"

namespace Racer {

class PositionRandomizer : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Spline> track;
    float probability = 0.1f;
    Platform::Vector3 range{0, 0, 0};

    void Start() override;
    void Randomize();
};

}  // namespace Racer
