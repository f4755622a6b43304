#include "app/Game.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "scenes/Scenes.h"

namespace App {

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "blueprint-racer: " << parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (!o.dataDir.empty()) Engine::Application::SetPersistentDataPath(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(Engine::Application::persistentDataPath(), ec);

    Engine::World world;
    Engine::PlayerPrefs::OpenDefault(Engine::Application::persistentDataPath());
    Engine::PlayerPrefs::Attach(world);
    Scenes::Boot boot;
    boot.scene = o.scene;
    boot.seed = o.seed;
    if (!Scenes::Start(world, boot)) return 2;

    const float frameTime = 1.0f / 30.0f;
    for (int f = 0; o.frames < 0 || f < o.frames; ++f) {
        world.Step(frameTime);
        if (world.quitRequested()) break;
    }
    world.NotifyQuit();
    Engine::PlayerPrefs::Save();
    return 0;
}

}  // namespace App
