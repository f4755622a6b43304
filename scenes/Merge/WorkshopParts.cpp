/*
 * Fills a model catalogue with race parts, leaving its other contents as made.
 */
#include "scenes/Merge/WorkshopParts.h"

#include "merge/models/Catalogues.h"
#include "scenes/Track/RaceParts.h"

namespace Racer::Scenes {

UpgradePtr WorkshopCatalogue(UpgradeType type) {
    UpgradePtr u = Models::MakeCatalogue(type);
    // RacePart is numbered from 1, so index 0 gets 1.
    for (size_t i = 0; i < u->parts.size(); ++i) u->parts[i] = RacePart(type, static_cast<int>(i) + 1);
    return u;
}

}  // namespace Racer::Scenes
