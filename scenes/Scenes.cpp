#include "scenes/Scenes.h"

#include <functional>
#include <iostream>
#include <map>

#include "scenes/Gallery/GalleryScene.h"
#include "scenes/Garage/GarageScene.h"
#include "scenes/Main/MainTemplate.h"
#include "scenes/Race/RaceScene.h"
#include "scenes/Merge/MergeScene.h"
#include "scenes/Services/ServicesScene.h"
#include "scenes/Settings/SettingsScene.h"
#include "scenes/Track/TrackScene.h"
#include "world/Main.h"
#include "world/SceneNames.h"

namespace Racer {

namespace Scenes {
namespace {
// Development scenes join the build only when asked for by name, so the game's level
// numbering never reaches them. The boot's options reach the Track set-up as data.
std::map<std::string, std::function<void()>> DevelopmentScenes(const Boot& boot) {
    return {
        {SceneNames::Gallery, BuildGallery},
        {SceneNames::Garage, BuildGarage},
        {SceneNames::Services, BuildServices},
        {"Settings", BuildSettings},
        {SceneNames::Track, [options = TrackOptions{boot.seed, boot.aiVsAi}] { BuildTrack(options); }},
    };
}
}  // namespace

std::vector<std::string> DevelopmentSceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, build] : DevelopmentScenes(Boot{})) names.push_back(name);
    return names;
}

void Register(Platform::World& world) {
    world.AddScene(SceneNames::Merge, BuildMerge);
    world.AddScene(SceneNames::Race, [] { BuildRace(std::nullopt); });
    world.RegisterResource(SceneNames::MainResource, BuildMain);
}

bool Start(Platform::World& world, const Boot& boot) {
    Register(world);
    if (!boot.scene.empty()) {
        // Opening a scene directly skips the game's start-up flow.
        int index = world.SceneIndex(boot.scene);
        if (index < 0) {
            const auto dev = DevelopmentScenes(boot);
            if (auto it = dev.find(boot.scene); it != dev.end()) index = world.AddScene(it->first, it->second);
        }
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

}  // namespace Racer
