#pragma once
// The Track scene's templates as a race kit: what the headless race kernel builds a run from.
#include "race/simulation/RaceKernel.h"

namespace Racer::Scenes {

RaceKit TrackKit();

}  // namespace Racer::Scenes
