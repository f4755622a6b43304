#pragma once
// The Track scene for `seed` started in `world` as the command line starts it, and its player's
// car (null if the scene did not start). Steps nothing.
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Scenes.h"
#include "world/SceneNames.h"

namespace TrackTesting {

inline Racer::RaceCar* StartTrack(Platform::World& world, int seed) {
    Racer::Scenes::Boot boot;
    boot.scene = Racer::SceneNames::Track;
    boot.seed = seed;
    if (!Racer::Scenes::Start(world, boot)) return nullptr;
    return world.FindObjectOfType<Racer::RaceCar>();
}

}  // namespace TrackTesting
