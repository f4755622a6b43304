#pragma once
// The race scene for seed 7 opened in `world`, as the workshop would open it for a level-2
// race with a tier-3 car: the scenes registered, the race record filled, the scene loaded and
// the physics stepped at 50 Hz. Steps nothing; the caller drives the countdown.
#include "platform/runtime/World.h"
#include "race/management/RaceData.h"
#include "scenes/Race/RaceScene.h"
#include "world/SceneNames.h"

namespace RaceTesting {

inline void OpenRace(Platform::World& world) {
    using namespace Racer;
    world.AddScene(SceneNames::Merge, [] {});
    world.AddScene(SceneNames::Race, [] { Scenes::BuildRace(7); });
    RaceData& data = RaceData::Current();
    data.myStatus = UpgradeStatus(3, 3, 3);
    data.opponentStatus = UpgradeStatus::ForLevel(2);
    data.level = 2;
    data.income = 5;
    data.speedFactor = 1;
    world.LoadSceneNow(world.SceneIndex(SceneNames::Race));
    world.time().fixedDeltaTime = 0.02f;
}

}  // namespace RaceTesting
