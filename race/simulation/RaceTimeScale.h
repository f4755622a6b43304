#pragma once
// The race's shared time-scale controls, per world: the race flow writes them, the cars read
// `speed` (the track sample is only refreshed on demand while the race runs in slow motion).
namespace Racer {

struct RaceTimeScale {
    // How fast the time scale follows `speed`; fraction per frame, 0..1.
    float acceleration = 0;
    // The target time scale.
    float speed = 1;
};

}  // namespace Racer
