#pragma once
// The mounts of one car and its saved tiers. Raises OnUpgrade after every change of the mounts
// (and once at start) and answers the income-upgrade button's cap check.
#include <array>
#include <optional>
#include <vector>

#include "economy/Value.h"
#include "merge/Mount.h"
#include "merge/Outcome.h"
#include "merge/UpgradeStatus.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "services/UpgradeTiers.h"
#include "ui/Condition.h"

namespace Racer {

class Blueprint;
class CostButton;

class UpgradeSystem : public Platform::Behaviour, public IStorable<UpgradeStatus>, public UpgradeTiers {
public:
    static constexpr const char* eventName = "car_upgrade";

    std::vector<Platform::Ref<Mount>> mounts;
    Platform::Ref<CostButton> buyParts;
    Platform::Ref<CostButton> incomeUpgrade;
    Platform::Event<UpgradeSystem&> OnUpgrade;
    UpgradeStatus status;
    bool debugging = false;
    int Level = 0;

    // Mounts a blueprint on the mount of its kind; none without such a mount or when refused.
    std::optional<Outcome> Apply(Blueprint* blueprint);
    void Upgrade(int i);
    void Downgrade(int i);
    void Reset();
    // Engine, wheels, body (mount k gets tiers[k]).
    void Setup(const std::array<int, 3>& tiers);
    float GetPower() const;
    // The income upgrade is allowed while its level does not exceed the cap of the part level.
    void PerformChecks(Condition& baseline) const;
    const std::vector<Platform::Ref<Mount>>& Mounts() const { return mounts; }
    std::array<int, 3> MountedTiers() const override { return status.tiers(); }

    UpgradeStatus Dump() override { return status; }
    // Tiers outside 0..12 (or the catalogue's top) are brought into range with a log line.
    void Store(UpgradeStatus t) override;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("mounts", mounts);
        check.Require("buyParts", buyParts);
        check.Require("incomeUpgrade", incomeUpgrade);
    }
    void Start() override;

private:
    void Mirror(Mount& m);
};

}  // namespace Racer
