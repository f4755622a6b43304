#pragma once
// The scripted player's racing half (the workshop half is tools/AutoPlayer): presses the race
// button when it is open and no cooldown covers it, accepts the match, holds a finger down and
// steers towards the track's middle during the race, and at the end claims the reward,
// through the advert every other win, or leaves. Everything goes through the pointer, as a
// player's finger would. Counts races, wins and losses for the run's summary.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class RaceSystem;

class RacePlayer : public Platform::Behaviour {
public:
    int races = 0, won = 0, lost = 0;
    // Whether a win is claimed through the advert every other time.
    bool watchAdverts = true;
    // The summary's race part: "\"races\": n, \"won\": n, \"lost\": n".
    std::string Report() const;

    void Update() override;

private:
    void Tap(Platform::Vector2 at);
    void Workshop();
    void Race();
    long long busyUntil_ = 0;
    bool holding_ = false;
    Platform::Ref<Platform::Behaviour> counted_;  // the race already counted
    Platform::Vector2 finger_{0, 0};
};

}  // namespace Racer
