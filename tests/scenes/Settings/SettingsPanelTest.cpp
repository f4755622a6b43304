#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "audio/GameAudio.h"
#include "economy/Wallet.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/Settings/SettingsPanel.h"
#include "settings/SaveTransfer.h"
#include "settings/Settings.h"
#include "ui/ToggleButton.h"
#include "ui/TouchProvider.h"

using namespace Racer;
using Platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// As a scene builds it: the components wake up once the whole tree exists.
Scenes::SettingsUi BuildInScene(Platform::World& world, std::function<void()> afterLoad = {}) {
    Scenes::SettingsUi ui;
    world.LoadSceneNow(world.AddScene("Settings Test", [&] {
        auto* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::RectTransform>();
        canvas->AddComponent<Platform::UI::Canvas>();
        canvas->AddComponent<TouchProvider>();
        ui = Scenes::BuildSettingsPanel(canvas->transform(), afterLoad);
    }));
    world.Step(1.0f / 30);
    return ui;
}

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        previous = Platform::Application::persistentDataPath();
        data = fs::temp_directory_path() / ("br_settings_panel_" + std::to_string(::getpid()));
        fs::remove_all(data);
        Platform::Application::SetPersistentDataPath(data.string());
        PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
        ui = BuildInScene(world, [this] { ++reloads; });
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        Platform::Application::SetPersistentDataPath(previous);
        fs::remove_all(data);
    }

    void Press(const std::string& name) {
        for (TapButton* b : world.FindObjectsOfType<TapButton>(true))
            if (b->gameObject().name == name) {
                b->OnButtonPress.Invoke();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }

    Platform::World world;
    Scenes::SettingsUi ui;
    fs::path data;
    std::string previous;
    int reloads = 0;
};

}  // namespace

TEST_F(SettingsPanelTest, TheGearOpensAPageWhoseRowsStoreAndApplyTheirSettings) {
    EXPECT_FALSE(ui.panel->isOpen());
    ui.gear->OnButtonPress.Invoke();
    ASSERT_TRUE(ui.panel->isOpen());

    Press("Sound Button");
    EXPECT_EQ(PlayerPrefs::GetInt(GameAudio::soundKey, -1), 0);
    EXPECT_TRUE(GameAudio::Get().mixer().muted());
    Press("Volume Down");
    Press("Volume Down");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameAudio::volumeKey), 0.6f);
    EXPECT_FLOAT_EQ(GameAudio::Get().mixer().masterVolume(), 0.6f);
    Press("Music Button");
    EXPECT_EQ(PlayerPrefs::GetInt(GameAudio::musicKey, -1), 0);
    Press("Vibration Button");  // the toggle read its stored position with the scene
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Settings.Vibration", -1), 0.0f) << "on by default, now off";
    Press("Steering Button");
    EXPECT_EQ(Settings::steering(), Settings::Steering::TapAndHold);
    Press("Numbers Button");
    EXPECT_EQ(Wallet::Format(3e12f, true), "$3.00e12");

    Press("Close Button");
    EXPECT_FALSE(ui.panel->isOpen());
}

TEST_F(SettingsPanelTest, ResetAsksFirstAndImportBringsTheExportBack) {
    PlayerPrefs::SetFloat("Wallet.money", 500);
    ui.panel->Open();
    Press("Export Button");
    EXPECT_NE(ui.panel->message->text.find("exported"), std::string::npos);

    Press("Reset Button");
    ASSERT_TRUE(ui.panel->asking());
    Press("No Button");
    EXPECT_FALSE(ui.panel->asking());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 500) << "a no changes nothing";
    Press("Reset Button");
    Press("Yes Button");
    EXPECT_FALSE(PlayerPrefs::HasKey("Wallet.money"));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(fs::is_empty(data / "backups"));

    Press("Import Button");
    Press("Yes Button");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 500);
    EXPECT_EQ(reloads, 2);
}

TEST(SettingsPanelStoredTest, TheVibrationToggleReadsItsStoredPositionBeforeThePageIsShown) {
    Platform::Log::SetConsole(false);
    PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
    PlayerPrefs::SetFloat("Settings.Vibration", 0);
    Platform::World world;
    const Scenes::SettingsUi ui = BuildInScene(world);
    EXPECT_FALSE(ui.panel->isOpen());
    ToggleButton* vibration = world.FindObjectOfType<ToggleButton>(true);
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(vibration->index, 0);
    PlayerPrefs::Use(nullptr);
}
