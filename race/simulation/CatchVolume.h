#pragma once
// A trigger slab under the whole track: a traffic car knocked off the road falls into it, and
// its `Remover` (watching the slab's layer) destroys it, instead of it falling for the rest of
// the race with its body still stepped.
#include "platform/runtime/GameObject.h"
#include "platform/spline/Spline.h"

namespace Racer {

// How far below the track's lowest point the slab's top lies, and how far it reaches beyond
// the track's extent on every side.
inline constexpr float kCatchDepth = 15;
inline constexpr float kCatchMargin = 100;

// The slab on `layer` under the track as laid out now, in the current world.
Platform::GameObject* LayCatchVolume(const Platform::Spline& track, int layer);

}  // namespace Racer
