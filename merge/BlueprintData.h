#pragma once
// A blueprint as a kind and a tier: the saved form of a grid cell's content.
#include <string>

#include "merge/UpgradeType.h"
#include "platform/json/Json.h"

namespace Racer {

class Blueprint;
class Upgrade;

struct BlueprintData {
    UpgradeType type = UpgradeType::Engine;
    int tier = 0;

    BlueprintData() = default;
    BlueprintData(UpgradeType t, int tr) : type(t), tier(tr) {}
    // The catalogue argument is not needed: the blueprint knows its kind.
    BlueprintData(const Blueprint& b, const Upgrade* config = nullptr);

    // A new blueprint from the kind's catalogue (Configs); false and none when the kind is
    // unknown or the catalogue has no such tier (tier 0 included).
    bool Populate(Blueprint*& b) const;
    // "Engine, tier 3".
    std::string ToString() const;

    friend bool operator==(const BlueprintData&, const BlueprintData&) = default;
};
BR_JSON_RECORD(BlueprintData, type, tier)

}  // namespace Racer
