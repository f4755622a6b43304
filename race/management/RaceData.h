#pragma once
// What the workshop hands to the race scene and the race scene hands back: both cars' tiers,
// the place, the level and the income going in; the result, the reward and the time coming
// out. It lives for the whole run of the game and is never saved. It is kept per world rather
// than per process, so the race simulator's worlds on other threads each have their own; the
// game has one world, which lives across scene loads.
#include <memory>
#include <string>

#include "merge/UpgradeStatus.h"
#include "race/management/RaceStatus.h"
#include "world/Environment.h"

namespace Racer {

struct RaceData {
    UpgradeStatus myStatus;
    UpgradeStatus opponentStatus;
    EnvironmentPtr environment;
    int level = 0;
    std::string stageName;
    int stageNumber = 0;
    float income = 0;
    RaceStatus status = RaceStatus::None;
    float reward = 0;
    float speedFactor = 0;  // multiplies the player's top speed the track is sized for
    float time = 0;         // game seconds the race scene was open

    // The running world's record.
    static RaceData& Current();
};

}  // namespace Racer
