/*
 * Converts between a live blueprint and its saved kind and tier.
 */
#include "merge/BlueprintData.h"

#include "merge/Blueprint.h"
#include "merge/Configs.h"

namespace Racer {

BlueprintData::BlueprintData(const Blueprint& b, const Upgrade*) : type(b.Type()), tier(b.Tier()) {}

bool BlueprintData::Populate(Blueprint*& b) const {
    // Cleared first, so a failed lookup cannot leave the caller's old pointer looking like a
    // result.
    b = nullptr;
    Upgrade* config = Configs::Get(type);
    return config && config->GetBlueprint(tier, b);
}

std::string BlueprintData::ToString() const {
    return Name(type) + ", tier " + std::to_string(tier);
}

}  // namespace Racer
