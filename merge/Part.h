#pragma once
// A car part model of one kind and tier. Mounts call OnApply once when the part goes on a car;
// the idle car calls Run every frame for its mounted parts. The engine and wheels of the race
// car specialise it; the body is a plain Part.
#include "economy/Vehicle.h"
#include "merge/UpgradeType.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Part : public Platform::Behaviour {
public:
    UpgradeType type = UpgradeType::Engine;
    int tier = 0;

    float power() const { return static_cast<float>(tier); }

    virtual void OnApply(Vehicle* v);
    virtual void Run(Vehicle* v);

    // By tier: negative, zero or positive as this part is lower, equal or higher.
    int CompareTo(const Part& other) const { return tier < other.tier ? -1 : (tier > other.tier ? 1 : 0); }

    // The part's object and all its children on `layer` (a mounted part takes its mount's layer).
    void SetLayer(int layer);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchKinetics(bool on);
};

}  // namespace Racer
