#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AnalyticsReport.h"
#include "app/Formulas.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/RaceSimulator.h"
#include "audio/GameAudio.h"
#include "platform/ads/AdSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/files/PrivateFiles.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/Display.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "save/SavedValues.h"
#include "scenes/Scenes.h"
#include "settings/SaveTransfer.h"
#include "settings/Settings.h"
#include "tools/AutoPlayer.h"
#include "tools/RacePlayer.h"

using namespace Racer;

namespace App {
namespace {
// Pace when the game sets no frame-rate target.
constexpr int kDefaultFrameRate = 60;

// --export-save / --import-save: the saved game in or out, without a window.
int TransferSave(const Options& o) {
    Platform::World world;
    Platform::PlayerPrefs::OpenDefault(Platform::Application::persistentDataPath());
    SaveTransfer::Result r = o.exportSave.empty() ? SaveTransfer::ImportFrom(o.importSave, SavedValues::Problem)
                                                  : SaveTransfer::ExportTo(o.exportSave);
    if (r.ok && !o.importSave.empty()) {
        // An import kept in memory only is lost at exit: it has to reach the file now.
        auto* file = dynamic_cast<Platform::SqlitePrefsStore*>(&Platform::PlayerPrefs::store());
        if (!file || !file->FlushNow() || !file->persistent()) {
            Platform::PlayerPrefs::Close();
            std::cerr << "blueprint-racer: the imported game could not be written to the data folder "
                      << Platform::Application::persistentDataPath() << " (see the log above); nothing was replaced\n";
            return 1;
        }
    }
    Platform::PlayerPrefs::Close();
    (r.ok ? std::cout : std::cerr) << "blueprint-racer: " << r.message << "\n";
    return r.ok ? 0 : 2;
}

// What the data folder is when it is there but is no folder; empty otherwise. Only for the
// runs that use it.
std::string OddDataFolder(const Options& o) {
    if (o.printFormulas || o.simulateRaces > 0) return {};
    namespace fs = std::filesystem;
    const std::string& dir = Platform::Application::persistentDataPath();
    std::error_code ec;
    if (fs::is_directory(dir, ec) || !fs::exists(fs::symlink_status(dir, ec))) return {};  // missing: made later
    const std::string kind = Platform::Files::OddKind(dir);
    return kind.empty() ? "a file" : kind;
}
}  // namespace

int Run(int argc, char** argv) {
    const double startedMs = FrameStats::WallNowMs();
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
    if (o.version) {
        std::cout << "blueprint-racer " << Platform::Application::version() << "\n";
        return 0;
    }
    if (!o.dataDir.empty()) Platform::Application::SetPersistentDataPath(o.dataDir);
    // A data folder that is a file or a device is a mistake on the command line: running on in
    // memory would silently lose the game.
    if (const std::string odd = OddDataFolder(o); !odd.empty()) {
        std::cerr << "blueprint-racer: the data folder \"" << Platform::Application::persistentDataPath() << "\" is "
                  << odd << ", not a folder\n";
        return 2;
    }
    if (o.analyticsReport) return PrintAnalyticsReport(Platform::Application::persistentDataPath(), std::cout);
    if (o.printFormulas) return PrintFormulas(o.formulasLow, o.formulasHigh, o.assetDir, std::cout);
    if (o.simulateRaces > 0) {
        SimulationConfig sim;
        sim.races = o.simulateRaces;
        sim.seed = o.seed.value_or(1);
        sim.jobs = o.jobs;
        sim.levelLow = o.levelLow;
        sim.levelHigh = o.levelHigh;
        sim.assetDir = o.assetDir;
        return RunSimulation(sim, std::cout, std::cerr);
    }
    std::string folderError;
    if (!Platform::Files::MakePrivateFolders(Platform::Application::persistentDataPath(), folderError))
        std::cerr << "blueprint-racer: " << folderError << "\n";
    if (!o.exportSave.empty() || !o.importSave.empty()) return TransferSave(o);

    // Windowed unless headless; offscreen draws without a display.
    Platform::Screen::SetSize(o.width, o.height);
    std::unique_ptr<Platform::Display> display;
    if (!o.headless) {
        Platform::Display::Settings ds;
        ds.mode = o.offscreen ? Platform::Display::Mode::Offscreen : Platform::Display::Mode::Windowed;
        ds.width = o.width;
        ds.height = o.height;
        // A window that starts beyond the render-scale budget never has its world drawn
        // straight into it; should it shrink later, the picture goes through the scaled path.
        ds.depthBuffer = Platform::QualitySettings::RenderScaleFor(o.renderScale, o.width, o.height) >= 1.0f;
        std::string why;
        display = Platform::Display::Open(ds, &why);
        if (!display) {
            std::cerr << "blueprint-racer: cannot create an OpenGL 3.3 context"
                      << (o.offscreen ? " offscreen" : " for a window") << ": " << why << "\n";
            return 1;
        }
    }
    if (!o.screenshot.empty() && !display)
        std::cerr << "blueprint-racer: --screenshot needs a window or --offscreen; ignored\n";

    int result = 0;
    {
        Platform::World world;
        world.Get<Platform::Assets>().SetFolder(o.assetDir);
        Platform::PlayerPrefs::OpenDefault(Platform::Application::persistentDataPath());
        Platform::PlayerPrefs::Attach(world);
        Platform::Analytics::OpenDefault(Platform::Application::persistentDataPath());
        // Nobody watches a headless or offscreen run: adverts there play out by themselves.
        Platform::Ads::SetUnattended(!display || display->mode() != Platform::Display::Mode::Windowed);
        Platform::RenderSystem renderer(world, display.get());
        if (o.renderScale > 0) Platform::QualitySettings::renderScale = o.renderScale;
        if (display) world.AddSystem(Platform::World::Phase::InputPoll, [&] { display->PumpEvents(); });
        // After the pump, so a frame's input includes the events pumped in that frame.
        if (display) display->AddEventListener(Platform::Input::HandleEvent);
        // Captures asked for during a frame are written once it is drawn, before it is shown.
        if (display)
            world.Get<Platform::ScreenCapture>().SetWriter(
                [&](const std::string& path) { return display->SaveScreenshot(path); });
        Platform::Input::Attach(world);
        // Sound plays in a window only; headless and offscreen runs stay silent. The mixer runs
        // either way, so the game behaves the same.
        if (display && display->mode() == Platform::Display::Mode::Windowed) world.Get<Platform::Audio>().Open();
        world.AddSystem(Platform::World::Phase::Animation,
                        [&] { world.Get<Platform::Audio>().mixer().SetTimeScale(world.time().timeScale); });
        // The sounds are made here, before the first frame, with the settings applied.
        GameAudio::Get().Preload();
        Settings::Apply();

        Scenes::Boot boot;
        boot.scene = o.scene;
        boot.seed = o.seed;
        boot.aiVsAi = o.aiVsAi;
        if (o.autoplay && o.seed) Platform::Random::InitState(*o.seed);
        if (!Scenes::Start(world, boot)) {
            Platform::PlayerPrefs::Close();
            return 2;
        }
        // Shaders, meshes and textures of the first scene are readied before its first frame.
        renderer.Prewarm();
        int shownScene = world.activeSceneIndex();
        Racer::AutoPlayer* player = nullptr;
        Racer::RacePlayer* racer = nullptr;
        if (o.autoplay) {
            Platform::GameObject* go = world.CreateObject("Scripted Player");
            world.DontDestroyOnLoad(*go);
            player = go->AddComponent<Racer::AutoPlayer>();
            racer = go->AddComponent<Racer::RacePlayer>();
            if (o.humanPace) {
                player->UseHumanPace();
                racer->watchAdverts = false;
            }
        }

        // Real time in a window; a fixed step when headless or offscreen, so runs repeat.
        const bool realTime = display && display->mode() == Platform::Display::Mode::Windowed;
        const float fixedFrame = 1.0f / 30.0f;
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        FrameStats stats(startedMs);
        for (int f = 0; o.frames < 0 || f < o.frames; ++f) {
            float dt = fixedFrame;
            if (realTime) {
                const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : kDefaultFrameRate;
                const auto next =
                    last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
                const auto now = Clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            stats.BeginFrame();
            world.Step(dt);
            world.Get<Platform::ScreenCapture>().Flush();
            const bool lastFrame = world.quitRequested() || (o.frames >= 0 && f + 1 >= o.frames);
            if (display) {
                if (lastFrame && !o.screenshot.empty()) {
                    std::string why;
                    if (display->SaveScreenshot(o.screenshot, &why)) {
                        std::cout << "blueprint-racer: wrote " << o.screenshot << "\n";
                    } else {
                        std::cerr << "blueprint-racer: could not write the screenshot " << o.screenshot << ": " << why
                                  << "\n";
                        result = 1;
                    }
                }
                // A scene loaded at the end of this step is readied in its loading frame, after
                // that frame's pictures were taken.
                if (world.activeSceneIndex() != shownScene) {
                    shownScene = world.activeSceneIndex();
                    renderer.Prewarm();
                }
                display->Present();
            }
            stats.EndFrame();
            if (player && o.autoplayTrace > 0 && (f + 1) % o.autoplayTrace == 0) {
                const std::string state = player->Report();
                if (!state.empty()) std::cout << state << "\n";
            }
            if (world.quitRequested()) break;
        }
        world.NotifyQuit();
        if (o.frameStats) std::cout << stats.Summary() << std::endl;
        if (player) {
            // The workshop's summary with the races added before its closing brace.
            std::string report = player->Report();
            if (racer && !report.empty() && report.back() == '}')
                report.insert(report.size() - 1, (report.size() > 2 ? ", " : "") + racer->Report());
            std::cout << report << std::endl;
        }
    }
    // After the world, whose teardown may still write: closing merges the log into prefs.db.
    Platform::PlayerPrefs::Close();
    return result;
}

}  // namespace App
