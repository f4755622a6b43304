#pragma once
// The workshop's part catalogues: the plans of the procedural models, and as parts the running
// parts the race cars mount, so the idle car's wheels turn, its exhaust smokes and its members
// move as they do in a race.
#include "merge/Upgrade.h"

namespace Racer::Scenes {

UpgradePtr WorkshopCatalogue(UpgradeType type);

}  // namespace Racer::Scenes
