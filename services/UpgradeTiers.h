#pragma once
// What the rating prompt and the rewards panel read of the car when its upgrade event fires:
// the mounted tiers, engine, wheels and body (0 for an empty mount). The workshop's upgrade
// system implements it and passes itself with the event.
#include <array>

namespace Racer {

class UpgradeTiers {
public:
    virtual ~UpgradeTiers() = default;
    virtual std::array<int, 3> MountedTiers() const = 0;
};

}  // namespace Racer
