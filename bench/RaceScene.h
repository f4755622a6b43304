#pragma once
// The race scene for seed 7 in `world`, as the workshop opens it for a level-2 race with a
// tier-4 car, stepped through its countdown: the race system once it races, else null.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "scenes/Race/RaceScene.h"
#include "world/SceneNames.h"

namespace RaceBench {

inline Racer::RaceSystem* OpenRaceScene(Platform::World& world) {
    using namespace Racer;
    world.AddScene(SceneNames::Merge, [] {});
    world.AddScene(SceneNames::Race, [] { Scenes::BuildRace(7); });
    RaceData& data = RaceData::Current();
    data = RaceData{};
    data.myStatus = UpgradeStatus(4, 4, 4);
    data.opponentStatus = UpgradeStatus::ForLevel(2);
    data.level = 2;
    data.income = 20;
    data.speedFactor = 1;
    world.LoadSceneNow(world.SceneIndex(SceneNames::Race));
    world.time().fixedDeltaTime = 0.02f;
    Platform::GameObject* go = world.Find("Race System");
    RaceSystem* race = go ? go->GetComponent<RaceSystem>() : nullptr;
    for (int i = 0; i < 600 && race && !race->racing(); ++i) world.Step(1.0f / 30);
    return race && race->racing() ? race : nullptr;
}

}  // namespace RaceBench
