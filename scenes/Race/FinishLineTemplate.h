#pragma once
// The finish line: a chequered banner on two posts across the road.
namespace Platform {
class GameObject;
}

namespace Racer::Scenes {

Platform::GameObject* MakeFinishLine();

}  // namespace Racer::Scenes
