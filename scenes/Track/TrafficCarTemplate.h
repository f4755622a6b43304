#pragma once
// The traffic car as a template: a boxy car on a rigid body with a slick box collider, a
// forward sensor at its nose and its traffic driver. The race set-up puts it in its lane.
#include "platform/runtime/GameObject.h"

namespace Racer::Scenes {

// Traffic cars live on this layer; a race car ramming one sets it spinning.
inline constexpr int kTrafficLayer = 9;

Platform::GameObject* MakeTrafficCar();

}  // namespace Racer::Scenes
