#pragma once
// The workshop's rating prompt: the popup over every other panel, offered after an upgrade that
// makes the car well built and after a won race from level 2 on.
namespace Platform {
class Transform;
}
namespace Racer {
class RaceSelect;
class RateManager;
class UpgradeSystem;
}  // namespace Racer

namespace Racer::Scenes {

// Build it after every other panel under `root`, so it is drawn over them and touched first.
RateManager* BuildRatePanel(Platform::Transform& root, UpgradeSystem& upgrades, RaceSelect& race);

}  // namespace Racer::Scenes
