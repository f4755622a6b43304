#pragma once
// The traffic car as a template: a boxy car on a rigid body with a slick box collider, a
// forward sensor at its nose, its traffic driver and its remover. The race set-up puts it in
// its lane.
#include "platform/runtime/GameObject.h"

namespace Racer::Scenes {

// Traffic cars live on this layer; a race car ramming one sets it spinning.
inline constexpr int kTrafficLayer = 9;
// The catch volume under the track: a traffic car that falls into it is removed.
inline constexpr int kOutOfBoundsLayer = 16;

Platform::GameObject* MakeTrafficCar();

}  // namespace Racer::Scenes
