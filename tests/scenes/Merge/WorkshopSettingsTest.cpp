// The workshop's gear opens the settings page, and its rows answer taps of the pointer.
#include <gtest/gtest.h>

#include "audio/GameAudio.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "ui/SettingToggle.h"
#include "ui/SettingsPanel.h"
#include "ui/TapButton.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

class WorkshopSettingsTest : public Testing::WorkshopScene {
protected:
    void SetUp() override {
        WorkshopScene::SetUp();
        Open();
    }

    TapButton* Button(const std::string& name) {
        for (TapButton* b : world.FindObjectsOfType<TapButton>(true))
            if (b->gameObject().name == name) return b;
        return nullptr;
    }
    // A tap in the middle of the area, as a pointer would make it.
    void Tap(TouchReceiver& b) {
        b.Build();
        const Vector2 at = Screen::size() * 0.5f + b.hitBox.min() + b.hitBox.size() * 0.5f;
        const long long f = world.time().frameCount + 1;
        Input::Play(InputScript().Tap(f, at.x, at.y));
        for (int i = 0; i < 4; ++i) world.Step(1.0f / 30);
    }
};

}  // namespace

TEST_F(WorkshopSettingsTest, TheGearOpensThePageAndItsRowsAnswerThePointer) {
    auto* panel = world.FindObjectOfType<SettingsPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(GameAudio::Get().musicPlaying()) << "the workshop plays its music";

    TapButton* gear = Button("Gear");
    ASSERT_NE(gear, nullptr);
    Tap(*gear);
    ASSERT_TRUE(panel->isOpen());

    // The sound's switch is reached by the dispatch, though it never registers itself.
    SettingToggle* sound = nullptr;
    for (SettingToggle* t : world.FindObjectsOfType<SettingToggle>(true))
        if (t->gameObject().name == "Sound") sound = t;
    ASSERT_NE(sound, nullptr);
    Tap(*sound);
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt(GameAudio::soundKey, -1), 0);
    EXPECT_TRUE(GameAudio::Get().mixer().muted());
    Tap(*sound);
    EXPECT_EQ(PlayerPrefs::GetInt(GameAudio::soundKey, -1), 1);
    EXPECT_FALSE(GameAudio::Get().mixer().muted());

    Tap(*Button("Close Button"));
    EXPECT_FALSE(panel->isOpen());
}

namespace {

using WorkshopNewGameTest = Testing::WorkshopScene;

// A new game starts from a wiped store, which holds no sound keys: the switches start on and
// leave the sound on, as the sound settings read a missing key.
TEST_F(WorkshopNewGameTest, TheSoundSwitchesOfANewGameStartOn) {
    PlayerPrefs::DeleteKey(SaveSystem::Version);
    PlayerPrefs::SetInt(GameAudio::soundKey, 0);  // a played game's, wiped with it
    Open();
    ASSERT_EQ(PlayerPrefs::GetInt(Tutorial::stepKey, -1), 0) << "a new game";
    int switches = 0;
    for (SettingToggle* t : world.FindObjectsOfType<SettingToggle>(true)) {
        SCOPED_TRACE(t->gameObject().name);
        ++switches;
        EXPECT_TRUE(t->isOn());
        EXPECT_EQ(PlayerPrefs::GetInt(t->key(), -1), 1);
    }
    EXPECT_EQ(switches, 2) << "sound and music";
    EXPECT_FALSE(GameAudio::Get().mixer().muted());
    EXPECT_TRUE(GameAudio::Get().musicOn());
}

}  // namespace
