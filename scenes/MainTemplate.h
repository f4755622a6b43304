#pragma once
// The persistent root "Main": the components that live across the workshop and the race.
namespace Engine {
class GameObject;
}

namespace Scenes {
Engine::GameObject* BuildMain();
}
