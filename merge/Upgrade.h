#pragma once
// The catalogue of one kind of part: the part model of every tier, the matching blueprints and
// the kind's price weight. Its factories make new, parentless scene objects that the caller
// places, parents and owns. One catalogue per kind; Configs holds the three.
#include <memory>
#include <string>
#include <vector>

#include "merge/UpgradeType.h"
#include "platform/runtime/World.h"

namespace Racer {

class Blueprint;
class Part;

class Upgrade : public std::enable_shared_from_this<Upgrade> {
public:
    // Mounted at tier 0 (no part of this kind).
    Platform::Template empty;
    UpgradeType type = UpgradeType::Engine;
    // Tier k at index k - 1; `plans` as many as `parts`.
    std::vector<Platform::Template> parts;
    std::vector<Platform::Template> plans;
    float basePrice = 0;
    // Mounted for a negative tier (debugging).
    Platform::Template debugPlaceholder;
    std::string name;

    UpgradeType Type() const { return type; }
    int Max() const { return static_cast<int>(parts.size()); }
    float BasePrice() const { return basePrice; }

    // i = 0: the empty model, "No Engine"; 1..Max: tier i, "Tier 3 Wheels". The part comes
    // disabled. Any other i makes nothing (out stays none) and returns false.
    bool GetPart(int i, Part*& part) const;
    // 1..Max: the blueprint of tier i at the world origin, "Plans for tier 3 Wheels". Any other i
    // makes nothing.
    bool GetBlueprint(int i, Blueprint*& plan);
    Part* DebugPlaceholder() const;

    // Checks and orders the asset: "Error!" (nothing changed) when plans and parts differ in
    // number; otherwise both sorted by tier, one log line per part, "Done!".
    std::string Synchronize();
    // "Config::Engine".
    std::string ToString() const;
};

using UpgradePtr = std::shared_ptr<Upgrade>;

}  // namespace Racer
