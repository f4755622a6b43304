#pragma once
// The scene data: registers every scene and template, and wires the start-up.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/World.h"

namespace Racer {

namespace Scenes {

struct Boot {
    std::string scene;  // empty: the game's own flow
    std::optional<int> seed;
    bool aiVsAi = false;  // the Track scene: the AI drives both cars
};

// The development scenes that Start opens by name (they are not in the build order).
std::vector<std::string> DevelopmentSceneNames();

// Registers the scenes and the templates named as resources.
void Register(Platform::World& world);

// Registers everything, runs the start-up, loads the first scene.
// False (with a message on stderr) when the requested scene is unknown.
bool Start(Platform::World& world, const Boot& boot);

}  // namespace Scenes

}  // namespace Racer
