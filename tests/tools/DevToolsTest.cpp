// The development tools: the reloader's run of taps and its Space key, debug elements gone from
// a release build before anything on them wakes, the screenshot key's file and its capture, and
// the load simulator's draws, products and group sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "tools/DebugElement.h"
#include "tools/PerformanceDrop.h"
#include "tools/Reloader.h"
#include "tools/ScreenShot.h"
#include "ui/MobileInput.h"

using namespace Racer;
using namespace Platform;

namespace {

// A frame of 1/8 s: the tap window of 0.5 s is exactly four frames.
constexpr float kFrame = 0.125f;

// A world with two scenes and a Reloader on an object that outlives scene changes. Tests script
// input by absolute frame number, step the world, then read loads and the active scene.
struct ReloadWorld {
    ReloadWorld() {
        Log::SetConsole(false);
        world.AddScene("First", [this] { ++loads; });
        world.AddScene("Second", [] {});
        // Starts in the second scene, so loads is still 0 and a reload shows twice: in the count
        // and in the active index going from 1 to 0.
        world.LoadSceneNow(1);
        GameObject* tools = world.CreateObject("Tools");
        // Without this the scene change would take the Reloader along, and taps after a reload
        // would have nothing to count them.
        world.DontDestroyOnLoad(*tools);
        tools->AddComponent<MobileInput>();
        reloader = tools->AddComponent<Reloader>();
        world.Step(kFrame);
    }
    // The number of the frame the next Step will run, which is the earliest one a script can still
    // address.
    long long next() const { return world.time().frameCount + 1; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    World world;
    Reloader* reloader = nullptr;
    int loads = 0;
};

}  // namespace

// Each case plays its taps in a fresh world. With four frames to the window, releases on 3 and 6
// belong to one run, while 3 and 8 are five frames apart and do not.
TEST(ReloaderTest, ARunOfTapsEachWithinTheWindowReloadsTheFirstScene) {
    // Frames (from the first release) on which a tap is released.
    const struct {
        const char* what;
        std::vector<int> releases;
        int loads;
    } cases[] = {
        {"three taps, three frames apart", {0, 3, 6}, 1},
        {"two taps are not enough", {0, 3}, 0},
        {"a fourth tap is not needed and starts a new run", {0, 3, 6, 9}, 1},
        {"a pause past the window starts the count again", {0, 3, 8, 11}, 0},
        // The window of the second tap runs out on frame 7: that tap neither counts nor starts a
        // run, so the next two make a run of two.
        {"a tap on the frame the window runs out", {0, 3, 7, 10, 13}, 0},
        {"after that, a fresh run of three reloads", {0, 3, 7, 10, 13, 16}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReloadWorld w;
        const long long first = w.next() + 1;  // the press one frame before the release
        InputScript script;
        // A tap is released one frame after its press, so pressing on first + r - 1 puts the
        // release on first + r.
        for (int r : c.releases) script.Tap(first + r - 1, 100, 100);
        Input::Play(script);
        // The first release falls on the second step, so a last release on frame r falls on step r
        // + 2. The two steps after it leave room for the reload, which comes a frame later: for
        // {0, 3, 6} that is step 8 of 10, with the reload on step 9.
        w.Step(c.releases.back() + 4);
        EXPECT_EQ(w.loads, c.loads);
        EXPECT_EQ(w.world.activeSceneIndex(), c.loads ? 0 : 1);
    }
}

TEST(ReloaderTest, TheReloadWaitsOneFrameAndSpaceReloadsAtOnce) {
    {
        ReloadWorld w;
        const long long first = w.next() + 1;
        // Presses on first - 1, first + 2 and first + 5 release on first, first + 3 and first + 6,
        // the last being the eighth step.
        Input::Play(InputScript().Tap(first - 1, 50, 50).Tap(first + 2, 50, 50).Tap(first + 5, 50, 50));
        w.Step(8);  // to the end of the third tap's frame
        EXPECT_EQ(w.loads, 0) << "the task runs a frame's time later";
        // The count is already back to 0 when the third tap is taken, before the scene has loaded,
        // so the next tap belongs to a new run.
        EXPECT_EQ(w.reloader->taps(), 0);
        w.Step(1);
        EXPECT_EQ(w.loads, 1);
    }
    {
        ReloadWorld w;
        Input::Play(InputScript().KeyDown(w.next(), KeyCode::Space).KeyUp(w.next() + 1, KeyCode::Space));
        w.Step(1);
        EXPECT_EQ(w.loads, 1);
        // Covers the frame on which the key goes up and one more.
        w.Step(2);
        EXPECT_EQ(w.loads, 1) << "only the key's going down counts";
    }
}

namespace {
// Counts its wakes and updates through pointers that are null until the scene's builder sets them.
// Awake must therefore not run inside AddComponent while a scene is being built.
struct Probe : Behaviour {
    int* awakes = nullptr;
    int* updates = nullptr;
    void Awake() override { ++*awakes; }
    void Update() override { ++*updates; }
};
}  // namespace

TEST(DebugElementTest, AReleaseBuildDestroysTheElementBeforeAnythingOnItWakes) {
    // The match is case-sensitive and may be anywhere in the name: "debug" alone keeps the
    // elements, while "0.9.44-Debug" and an empty name do not.
    for (const char* name : {"0.9.44-debug", "debug", "0.9.44", "0.9.44-Debug", ""})
        EXPECT_EQ(DebugElement::KeepsElements(name), std::string(name).find("debug") != std::string::npos) << name;

    const struct {
        const char* version;
        bool kept;
    } cases[] = {{"1.2.3", false}, {"1.2.3-debug", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Log::SetConsole(false);
        World world;
        int awakes = 0, updates = 0;
        world.AddScene("Scene", [&] {
            GameObject* go = world.CreateObject("Tools");
            auto* probe = go->AddComponent<Probe>();  // before the marker, on the same object
            probe->awakes = &awakes;
            probe->updates = &updates;
            // The version is set after the component was added, so the decision to keep or destroy
            // has to be taken later than AddComponent.
            go->AddComponent<DebugElement>()->versionName = c.version;
        });
        world.LoadSceneNow(0);
        world.Step(0.1f);
        world.Step(0.1f);
        EXPECT_EQ(world.Find("Tools") != nullptr, c.kept);
        EXPECT_EQ(awakes, c.kept ? 1 : 0);
        // One update for each Step; loading the scene adds none.
        EXPECT_EQ(updates, c.kept ? 2 : 0);
    }
}

TEST(ScreenShotTest, TheFileNameIsMadeOfTheSizeAndTheLocalTime) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 0 must come out as 01.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 3;
    t.tm_sec = 9;
    EXPECT_EQ(ScreenShot::FileName(1080, 1920, t), "screen_1080x1920_2026-01-05_07-03-09.png");
    // Time 0 is a different local date and hour from one time zone to another, so only the shape
    // of the name is checked below.
    const auto p = ScreenShot::PathFor("data", 540, 960, 0);
    EXPECT_EQ(p.parent_path(), std::filesystem::path("data") / "Screenshots");
    EXPECT_TRUE(
        std::regex_match(p.filename().string(), std::regex(R"(screen_540x960_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")));
}

TEST(ScreenShotTest, EveryFrameWhileTheKeyIsHeldTheScreenIsCapturedIntoTheDataFolder) {
    Log::SetConsole(false);
    const std::string saved = Application::persistentDataPath();
    const auto folder = std::filesystem::temp_directory_path() / ("br_screenshot_" + std::to_string(::getpid()));
    // The folder is removed and not made again here, and the writer below only records paths. The
    // Screenshots folder found at the end was thus not made by the test.
    std::filesystem::remove_all(folder);
    Application::SetPersistentDataPath(folder.string());
    std::vector<std::string> logged;
    // The listener holds a reference to logged, so it has to be removed before this test returns.
    const int id = Log::AddListener([&](Log::Level, const std::string& m) { logged.push_back(m); });
    {
        World world;
        Screen::SetSize(300, 200);
        std::vector<std::string> written;
        world.Get<ScreenCapture>().SetWriter([&](const std::string& p) {
            written.push_back(p);
            return true;
        });
        auto* shot = world.CreateObject("Shot")->AddComponent<ScreenShot>();
        // A fixed time gives all three captures the same name, so the expected path can be worked
        // out in advance.
        shot->clock = [] { return std::time_t{1000000000}; };
        const long long f = world.time().frameCount + 1;
        // Down on f + 1 and up on f + 4 means held on f + 1, f + 2 and f + 3. The six steps run f
        // to f + 5, so frames without the key are covered on both sides.
        Input::Play(InputScript().KeyDown(f + 1, shot->key).KeyUp(f + 4, shot->key));
        for (int i = 0; i < 6; ++i) {
            world.Step(0.1f);
            // Flushed after each step because captures waiting under one path are written once, as
            // ScreenCaptureTest shows; a single flush at the end would give one write instead of
            // three.
            world.Get<ScreenCapture>().Flush();
        }
        const std::string expected = ScreenShot::PathFor(folder, 300, 200, 1000000000).string();
        ASSERT_EQ(written.size(), 3u) << "held for three frames";
        for (const auto& p : written) EXPECT_EQ(p, expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "Screenshots"));
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "Took screenshot to: " + expected), 3);
    }
    {
        // Headless: nothing to capture, said once, and no claim that a file was written.
        logged.clear();
        // No writer is set in this world, which is what makes it headless. The key is never
        // released, so it is held for all three steps and the message must still come only once.
        World world;
        auto* shot = world.CreateObject("Shot")->AddComponent<ScreenShot>();
        Input::Play(InputScript().KeyDown(world.time().frameCount + 1, shot->key));
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& m) { return m.find("no display") != std::string::npos; }),
                  1);
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& m) { return m.rfind("Took screenshot", 0) == 0; }),
                  0);
    }
    Log::RemoveListener(id);
    Application::SetPersistentDataPath(saved);
    std::filesystem::remove_all(folder);
}

TEST(ScreenCaptureTest, ACaptureIsWrittenOnceAfterTheFrameAndNotAgain) {
    World world;
    ScreenCapture& capture = world.Get<ScreenCapture>();
    int writes = 0;
    capture.SetWriter([&](const std::string& p) {
        ++writes;
        return p != "bad.png";
    });
    EXPECT_TRUE(capture.Capture("a.png"));
    EXPECT_TRUE(capture.Capture("a.png"));
    EXPECT_TRUE(capture.Capture("bad.png"));
    EXPECT_EQ(writes, 0) << "nothing before the frame is drawn";
    // Three captures are waiting under two paths, so the writer runs twice: "a.png" succeeds and
    // is counted, "bad.png" fails and is not.
    EXPECT_EQ(capture.Flush(), 1) << "the failed write is not counted";
    EXPECT_EQ(writes, 2);
    // Nothing is left waiting, so the failed capture is not tried again either.
    EXPECT_EQ(capture.Flush(), 0);
}

TEST(PerformanceDropTest, DrawsProductsAndGroupSizes) {
    using Load = PerformanceDrop::Load;
    // In each row groups is 512 / side rounded down, 512 being the texture width checked below:
    // 512 / 13 gives 39 and 512 / 5 gives 102.
    const struct {
        Load load;
        int side, groups, products;
    } cases[] = {
        {Load::Low, 13, 39, 20}, {Load::Medium, 8, 64, 40}, {Load::High, 5, 102, 60}, {Load::VeryHigh, 4, 128, 80}};
    for (const auto& c : cases) {
        EXPECT_EQ(PerformanceDrop::GroupSide(c.load), c.side);
        EXPECT_EQ(PerformanceDrop::Groups(c.load), c.groups);
        EXPECT_EQ(PerformanceDrop::Products(c.load), c.products);
    }

    Log::SetConsole(false);
    World world;
    Random::InitState(7);
    // Declarators are initialized from left to right, so these are the first, second and third
    // draws. The same seed below makes the component draw the same three.
    const float a0 = Random::value(), b0 = Random::value(), a1 = Random::value();
    Random::InitState(7);
    auto* drop = world.CreateObject("Load")->AddComponent<PerformanceDrop>();
    // Read before any Step, so the matrices must be filled by the time AddComponent returns.
    EXPECT_EQ(drop->matrixA[0], a0);
    EXPECT_EQ(drop->matrixB[0], b0) << "A before B within each cell";
    EXPECT_EQ(drop->matrixA[1], a1) << "row by row";
    ASSERT_TRUE(drop->resultTexture);
    EXPECT_EQ(drop->resultTexture->width(), 512);

    world.Step(0.1f);
    EXPECT_EQ(drop->matrixC[0], 0) << "no load, no work";
    drop->CPULoad = Load::Low;
    world.Step(0.1f);
    constexpr int n = PerformanceDrop::matrixSize;
    // The first cell, row 1 column 3, and the last cell: a mix-up of rows and columns would show
    // in the middle one.
    for (int cell : {0, n + 3, n * n - 1}) {
        const int i = cell / n, j = cell % n;
        float sum = 0;
        // Float sums depend on the order of the additions, so the exact comparison below holds
        // only while the component also adds its terms with k rising from 0.
        for (int k = 0; k < n; ++k) sum += drop->matrixA[i * n + k] * drop->matrixB[k * n + j];
        EXPECT_EQ(drop->matrixC[cell], sum);
    }
}
