#pragma once
// A car's three tiers (0 = no part of that kind), saved as {"engine":…,"wheels":…,"body":…}.
#include <array>

#include "merge/UpgradeType.h"
#include "platform/json/Json.h"

namespace Racer {

struct UpgradeStatus {
    // No car carries a part above this tier.
    static constexpr int max = 12;

    int engine = 0;
    int wheels = 0;
    int body = 0;

    UpgradeStatus() = default;
    // Each tier limited to `max`.
    UpgradeStatus(int e, int w, int b);
    // The tiers an opponent of level `level` drives with.
    static UpgradeStatus ForLevel(int level);

    // The tier of `type`; 0 for a value outside the three kinds.
    int operator[](UpgradeType type) const;
    // Sets the tier of `type` as given (no limit); a value outside the three kinds is ignored.
    void Set(UpgradeType type, int value);
    // Engine, wheels, body.
    std::array<int, 3> tiers() const { return {engine, wheels, body}; }

    friend bool operator==(const UpgradeStatus&, const UpgradeStatus&) = default;
};
BR_JSON_RECORD(UpgradeStatus, engine, wheels, body)

}  // namespace Racer
