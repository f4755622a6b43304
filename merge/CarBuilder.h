#pragma once
// Dresses a race car from three tiers and derives its race statistics from them.
#include <array>

#include "merge/Mount.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class CarBuilder : public Platform::Behaviour {
public:
    // Engine, wheels, body.
    std::array<int, 3> tiers{0, 0, 0};
    Platform::Ref<Mount> engine, wheels, body;
    float turbo = 0;
    bool autoBuild = false;

    // Mounts the three tiers; a race car on the same object (ICarSetup) receives the engine and
    // wheels parts and then MaxSpeed(factor), Handling() and Constitution().
    void Build(float factor);
    // round(((turbo + 1) x 36 + 7.75 engine + 1.5 wheels - 0.75 body) x 0.5 x factor), from `tiers`.
    int MaxSpeed(float factor) const;
    // round(20 - 0.25 engine + 2.25 wheels² + 0.75 body), from the mounted tiers.
    int Handling() const;
    // round((engine + 10 + 2 wheels + 7 body)²), from the mounted tiers.
    int Constitution() const;

    void Awake() override;

private:
    // A mount's tier, 0 without a mount or while it is unset.
    static float MountedTier(const Platform::Ref<Mount>& m);
};

}  // namespace Racer
