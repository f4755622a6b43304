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

RaceSelect* BuildRaceSelect(const RaceSelectLinks& links);

}  // namespace Racer::Scenes
