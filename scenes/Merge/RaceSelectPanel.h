#pragma once
// The workshop's race pieces: the search overlay, the versus panel, the cooldown badge over the
// race button, the opponent's car template and the race selection that drives them.
namespace Platform {
class Transform;
}
namespace Racer {
class Car;
class EnvironmentManager;
class Follower;
class Income;
class RaceDiscovery;
class RaceMatch;
class RaceSelect;
class SaveSystem;
class TapButton;
class TouchProvider;
class UpgradeSystem;
}  // namespace Racer

namespace Racer::Scenes {

struct RaceSelectLinks {
    Platform::Transform* root = nullptr;  // the workshop's canvas
    Car* car = nullptr;
    UpgradeSystem* upgrades = nullptr;
    Income* income = nullptr;
    TapButton* raceButton = nullptr;
    EnvironmentManager* envMgr = nullptr;
    SaveSystem* saver = nullptr;
    Follower* dolly = nullptr;
    TouchProvider* touch = nullptr;
};

// What the race pieces declare for the rest of the scene: the selection, its two panels (placed
// in the race panels' layer) and the versus panel's buttons.
struct RacePanels {
    RaceSelect* select = nullptr;
    RaceDiscovery* discovery = nullptr;
    RaceMatch* match = nullptr;
    TapButton* accept = nullptr;
    TapButton* cancel = nullptr;
};

RacePanels BuildRaceSelect(const RaceSelectLinks& links);

}  // namespace Racer::Scenes
