#pragma once
// A headless workshop session: a fresh world with the game's scenes, the Merge scene loaded and
// the scripted player playing it through the pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "scenes/Scenes.h"
#include "tests/integration/WorkshopState.h"
#include "tools/AutoPlayer.h"
#include "world/SceneNames.h"

namespace Racer::Testing {

class WorkshopSession {
public:
    static constexpr float frame = 1.0f / 30.0f;

    explicit WorkshopSession(int seed = 1) {
        Platform::Log::SetConsole(false);
        Platform::Screen::SetSize(540, 960);
        Platform::Random::InitState(seed);
        Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
        // As in a headless run of the game: adverts close by themselves when watched to the end.
        Platform::Ads::SetUnattended(true);
        // The game's own start-up: the persistent root, whose loader opens the saved level's
        // scene, the workshop for a new game.
        Scenes::Start(world, Scenes::Boot{});
        merge = world.SceneIndex(SceneNames::Merge);
        Platform::GameObject* go = world.CreateObject("Scripted Player");
        world.DontDestroyOnLoad(*go);
        player = go->AddComponent<AutoPlayer>();
    }
    ~WorkshopSession() { Platform::Time::ResetUtcClock(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }
    // Builds the workshop afresh from the store, as coming back from a race does.
    void Rebuild() { world.LoadSceneNow(merge); }

    // Frames of the longer variants, from BR_WORKSHOP_FRAMES; `fallback` otherwise.
    static int FramesFromEnvironment(int fallback) {
        const char* v = std::getenv("BR_WORKSHOP_FRAMES");
        const int n = v ? std::atoi(v) : 0;
        return n > 0 ? n : fallback;
    }

    Platform::World world;
    int merge = -1;
    AutoPlayer* player = nullptr;
};

}  // namespace Racer::Testing
