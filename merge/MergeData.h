#pragma once
// The saved merge grid: entry k of both arrays belongs to cell k. An empty cell's item is null
// (a record of tier 0, as older saves wrote it, restores nothing as well).
#include <optional>
#include <vector>

#include "economy/Cost.h"
#include "merge/BlueprintData.h"
#include "platform/json/Json.h"

namespace Racer {

struct MergeData {
    std::vector<Cost> costs;
    std::vector<std::optional<BlueprintData>> items;
};
BR_JSON_RECORD(MergeData, costs, items)

}  // namespace Racer
