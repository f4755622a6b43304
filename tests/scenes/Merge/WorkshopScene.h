#pragma once
// A world holding the saved game of a player past the tutorial's first chapter who answered the
// consent dialog in an earlier session, so nothing holds the screen; Open builds the workshop.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tutorial/Tutorial.h"
#include "world/SceneNames.h"

namespace Racer::Testing {

class WorkshopScene : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
        Platform::PlayerPrefs::SetInt(SaveSystem::Version, 1);
        Platform::PlayerPrefs::SetInt(Tutorial::stepKey, 7);
        Platform::PlayerPrefs::SetInt(Consent::key, 1);
        Platform::Input::Attach(world);
        Scenes::Register(world);
    }
    void TearDown() override { Platform::PlayerPrefs::Use(nullptr); }

    void Open() {
        world.LoadSceneNow(world.SceneIndex(SceneNames::Merge));
        Steps(5);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 30);
    }

    Platform::World world;
};

}  // namespace Racer::Testing
