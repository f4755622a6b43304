#pragma once
// Moves the workshop's scenery past the idle car at the car's speed. A piece that leaves the
// band re-enters at the far end, re-dressed for the current place first, so a place change
// spreads over the scenery piece by piece as it comes round.
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "utility/math/Band.h"
#include "world/Environment.h"

namespace Racer {

class Vehicle;
class EnvironmentElement;

class Treadmill : public Platform::Behaviour {
public:
    Utility::Math::Band band{-100, 100};
    Platform::Ref<Vehicle> car;
    EnvironmentPtr env;
    float displacement = 0;
    std::vector<Platform::Ref<EnvironmentElement>> elements;

    void SetEnvironment(const EnvironmentPtr& e) { env = e; }
    float move(float z) const { return z - displacement; }
    float moveBounded(float z) const { return Utility::Math::Repeat(z - displacement, band); }

    void Start() override;
    void Update() override;
};

}  // namespace Racer
