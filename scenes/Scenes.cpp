#include "scenes/Scenes.h"

#include <iostream>

#include "scenes/GalleryScene.h"

namespace Scenes {

bool Start(Engine::World& world, const Boot& boot) {
    world.AddScene("Merge", [] {});
    world.AddScene("Race", [] {});
    world.AddScene("Gallery", BuildGallery);
    const int index = boot.scene.empty() ? 0 : world.SceneIndex(boot.scene);
    if (index < 0) {
        std::cerr << "blueprint-racer: unknown scene '" << boot.scene << "'\n";
        return false;
    }
    world.LoadSceneNow(index);
    return true;
}

}  // namespace Scenes
