#pragma once
// The three tier labels of the car ("Engine / Tier 4"), coloured along the tier hue; the label
// whose tier changed gives a small punch.
#include <array>
#include <optional>

#include "platform/render/TextMesh.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"

namespace Racer {

class UpgradeSystem;

class CarStats : public Platform::Behaviour {
public:
    std::array<int, 3> maxTiers{12, 12, 12};
    Platform::Ref<Platform::TextMesh> engineLabel, wheelLabel, bodyLabel, levelLabel;
    std::array<int, 3> stats{0, 0, 0};

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("engineLabel", engineLabel);
        check.Require("wheelLabel", wheelLabel);
        check.Require("bodyLabel", bodyLabel);
    }

    // A listener of the car-upgrade event.
    void UpdateStats(UpgradeSystem& system);
    void UpdateStats(const std::array<int, 3>& tiers);

private:
    void Redraw();
    bool shown_ = false;
};

}  // namespace Racer
