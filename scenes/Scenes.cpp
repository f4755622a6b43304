#include "scenes/Scenes.h"

#include <iostream>

#include "scenes/MainTemplate.h"
#include "world/Main.h"

namespace Scenes {

void Register(Engine::World& world) {
    world.AddScene("Merge", [] {});
    world.AddScene("Race", [] {});
    world.RegisterResource("Main", BuildMain);
}

bool Start(Engine::World& world, const Boot& boot) {
    Register(world);
    if (!boot.scene.empty()) {
        // Opening a scene directly skips the game's start-up flow.
        const int index = world.SceneIndex(boot.scene);
        if (index < 0) {
            std::cerr << "blueprint-racer: unknown scene '" << boot.scene << "'\n";
            return false;
        }
        world.LoadSceneNow(index);
        return true;
    }
    Main::Load();
    if (world.loadPending())
        world.PerformPendingLoad();
    else
        world.LoadSceneNow(0);
    return true;
}

}  // namespace Scenes
