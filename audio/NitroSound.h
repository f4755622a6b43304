#pragma once
// A whoosh when the car's nitro is topped up (its nitro amount rises), slowed with the race.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"

namespace Racer {

class RaceCar;

class NitroSound : public Platform::Behaviour {
public:
    Platform::Ref<RaceCar> car;
    // A rise smaller than this is not a new can.
    float threshold = 0.05f;

    void Start() override;
    void Update() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    float last_ = 0;
};

}  // namespace Racer
