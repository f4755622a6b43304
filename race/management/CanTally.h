#pragma once
// Counts the nitro cans a car drove through, each can once: on the car's body, whose colliders
// meet the cans' trigger volumes. The player's car collects every can it counts; any other car
// passes through, and the can stays on the track.
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace Racer {

class Nitro;

class CanTally : public Platform::Behaviour {
public:
    int count() const { return static_cast<int>(seen_.size()); }

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    // Compared by address only: a can once met is never counted again, even after it is gone.
    std::vector<const Nitro*> seen_;
};

}  // namespace Racer
