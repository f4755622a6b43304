#pragma once
// The persistent root "Main": the components that live across the workshop and the race.
namespace Platform {
class GameObject;
}

namespace Racer {

namespace Scenes {
Platform::GameObject* BuildMain();
}

}  // namespace Racer
