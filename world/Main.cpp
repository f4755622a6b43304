/*
 * Builds the persistent root from a resource template and marks it to survive scene loads. If the
 * template is missing or builds nothing, it logs an error and returns, so the launch goes on
 * without the root.
 */
#include "world/Main.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "world/SceneNames.h"

namespace Racer {

void Main::Load() {
    Platform::Log::Info("Loading Main");
    auto& world = Platform::World::Current();
    const Platform::Template* t = world.Resource(SceneNames::MainResource);
    if (!t) {
        Platform::Log::Error("The resource \"Main\" is missing; starting without the persistent root");
        return;
    }
    Platform::GameObject* root = world.Instantiate(*t);
    if (!root) {
        Platform::Log::Error("The resource \"Main\" built nothing; starting without the persistent root");
        return;
    }
    root->name = SceneNames::MainResource;
    world.DontDestroyOnLoad(*root);
}

}  // namespace Racer
