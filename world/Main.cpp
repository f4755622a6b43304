#include "world/Main.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

void Main::Load() {
    Engine::Log::Info("Loading Main");
    auto& world = Engine::World::Current();
    const Engine::Template* t = world.Resource("Main");
    if (!t) {
        Engine::Log::Error("The resource \"Main\" is missing; starting without the persistent root");
        return;
    }
    Engine::GameObject* root = world.Instantiate(*t);
    if (!root) {
        Engine::Log::Error("The resource \"Main\" built nothing; starting without the persistent root");
        return;
    }
    root->name = "Main";
    world.DontDestroyOnLoad(*root);
}
