/*
 * Builds the settings panel in a small scene, works its controls, and checks both what PlayerPrefs
 * stored and what took effect in the sound, the settings or the drawn bar. Tap buttons are pressed
 * by invoking their event, while the sound and music switches get a touch at the centre of their
 * hit box. PlayerPrefs and GameAudio are shared state, and controls read their stored positions as
 * the scene comes up, so a store in memory is installed before each scene is built. The fixture
 * does this for its tests; the SettingsPanelStoredTest cases do it themselves to choose the stored
 * values.
 */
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
#include "ui/SettingToggle.h"
#include "ui/StatusBar.h"
#include "ui/ToggleButton.h"
#include "ui/TouchGuard.h"
#include "ui/TouchProvider.h"

using namespace Racer;
using Platform::PlayerPrefs;
using Platform::Vector2;
namespace fs = std::filesystem;

namespace {

// As a scene builds it: the components wake up once the whole tree exists.
Scenes::SettingsUi BuildInScene(Platform::World& world, std::function<void()> afterLoad = {}) {
    // Filled by reference from inside the builder, so the scene has to be built before this
    // function returns.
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

// Gives each test an empty store in memory, a data directory of its own and a freshly built panel,
// and undoes the shared parts afterwards.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        previous = Platform::Application::persistentDataPath();
        // The process id keeps test processes that run side by side out of each other's directory;
        // leftovers under the same name are removed before use.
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

    // Invokes the first button of that name, whether or not the page is open. A missing name fails
    // the test but lets it run on, since ADD_FAILURE is not fatal.
    void Press(const std::string& name) {
        for (TapButton* b : world.FindObjectsOfType<TapButton>(true))
            if (b->gameObject().name == name) {
                b->OnButtonPress.Invoke();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    // The switch of `name`, flipped as a release over it flips it.
    void Flip(const std::string& name) {
        for (SettingToggle* t : world.FindObjectsOfType<SettingToggle>(true))
            if (t->gameObject().name == name) {
                t->Build();
                // A failed ASSERT here returns from Flip only; the calling test goes on with its
                // next line.
                ASSERT_TRUE(t->Await(t->hitBox.center(), TouchEvent::Release));
                return;
            }
        ADD_FAILURE() << "no switch " << name;
    }

    // Destroyed with the fixture, after TearDown, so the scene's objects still exist when the
    // store and the path are put back.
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

    Flip("Sound");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(GameAudio::soundKey, -1), 0);
    EXPECT_TRUE(GameAudio::Get().mixer().muted());
    Press("Volume Down");
    Press("Volume Down");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameAudio::volumeKey), 0.6f);
    EXPECT_FLOAT_EQ(GameAudio::Get().mixer().masterVolume(), 0.6f);
    Flip("Music");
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
    // Exactly one call so far, so the question answered with no did not reload anything either.
    EXPECT_EQ(reloads, 1);
    // On a path that does not exist is_empty throws, so this needs the directory as well as
    // something in it.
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
    // Off is not the default, so index 0 shows that the stored 0 was read.
    EXPECT_EQ(vibration->index, 0);
    PlayerPrefs::Use(nullptr);
}

// The sound and music switches start as the sound settings read their keys (on when nothing
// is stored), their "Off" cover shown just when off, and a flip stores and applies the other.
TEST(SettingsPanelStoredTest, TheSwitchesStartAsTheSoundReadsItsKeysAndFlipBoth) {
    Platform::Log::SetConsole(false);
    struct Case {
        const char* name;
        const char* key;
        int stored;  // -1: nothing stored
        bool on;
    } cases[] = {{"Sound", GameAudio::soundKey, -1, true},
                 {"Sound", GameAudio::soundKey, 0, false},
                 {"Sound", GameAudio::soundKey, 1, true},
                 {"Music", GameAudio::musicKey, -1, true},
                 {"Music", GameAudio::musicKey, 0, false}};
    // Traced for Music stored as 0: the switch starts off with its cover shown, a release turns it
    // on, the key becomes 1 and musicOn() is true.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " stored " + std::to_string(c.stored));
        PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
        if (c.stored >= 0) PlayerPrefs::SetInt(c.key, c.stored);
        // Lives for one case, so its objects are gone before the next case installs another store.
        Platform::World world;
        BuildInScene(world);
        SettingToggle* toggle = nullptr;
        for (SettingToggle* t : world.FindObjectsOfType<SettingToggle>(true))
            if (t->gameObject().name == c.name) toggle = t;
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->key(), c.key) << "the sound's own key";
        EXPECT_EQ(toggle->isOn(), c.on);
        ASSERT_TRUE(toggle->indicator);
        EXPECT_EQ(toggle->indicator->enabled(), !c.on) << "the cover shows while off";

        toggle->Build();
        // Had the press flipped the switch as well, the release would flip it back to c.on and the
        // check after it would fail.
        EXPECT_FALSE(toggle->Await(toggle->hitBox.center(), TouchEvent::Press)) << "a press passes through";
        ASSERT_TRUE(toggle->Await(toggle->hitBox.center(), TouchEvent::Release));
        EXPECT_EQ(toggle->isOn(), !c.on);
        // Here c.on is the position before the flip, so a switch that was on stores 0 and one that
        // was off stores 1; likewise the mixer is muted when the sound was on.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.on ? 0 : 1);
        GameAudio& audio = GameAudio::Get();
        EXPECT_EQ(std::string(c.name) == "Sound" ? audio.soundOn() : audio.musicOn(), !c.on) << "applied at once";
        if (std::string(c.name) == "Sound") EXPECT_EQ(audio.mixer().muted(), c.on);
    }
    PlayerPrefs::Use(nullptr);
}

// The volume's bar fills to the new level; after a drop its trace trails the fill and then
// catches up.
TEST_F(SettingsPanelTest, TheVolumeBarFollowsTheLevelWithATrailBehindADrop) {
    ui.panel->Open();
    StatusBar* bar = world.FindObjectOfType<StatusBar>();
    ASSERT_TRUE(bar && bar->filler && bar->trace);
    const float start = GameAudio::Get().volume();
    EXPECT_FLOAT_EQ(bar->filler->fillAmount, start);
    for (int i = 0; i < 5; ++i) Press("Volume Down");
    const float target = GameAudio::Get().volume();
    // Leaves room for the bounds below: with a start of 0.8 the target is under 0.4, the fill has
    // to fall below 0.5 and the trace has to stay above 0.75.
    ASSERT_LT(target, start - 0.4f);
    world.Step(1.0f / 30);
    world.Step(1.0f / 30);
    EXPECT_LT(bar->filler->fillAmount, start - 0.3f) << "the fill drops at once";
    EXPECT_GT(bar->trace->fillAmount, start - 0.05f) << "the trace lags";
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 30);
    EXPECT_NEAR(bar->filler->fillAmount, target, 0.01f);
    EXPECT_NEAR(bar->trace->fillAmount, target, 0.02f) << "and catches up";
    Press("Volume Up");
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30);
    EXPECT_NEAR(bar->filler->fillAmount, GameAudio::Get().volume(), 0.01f);
}

// While the page is open its dimmed screen takes the touches that miss the card, fading in
// each time the page opens; the question's shade shields the card's own buttons.
TEST_F(SettingsPanelTest, TheDimmedScreenShieldsWhatLiesUnderThePage) {
    std::vector<TouchGuard*> guards = world.FindObjectsOfType<TouchGuard>(true);
    ASSERT_EQ(guards.size(), 2u);
    TouchGuard* page = nullptr;
    for (TouchGuard* g : guards)
        if (g->gameObject().name == "Dim") page = g;
    ASSERT_NE(page, nullptr);
    ui.panel->Open();
    // One frame in, the alpha must still be short of its final 0.55; fifteen more frames, half a
    // second, bring it there.
    world.Step(1.0f / 30);
    EXPECT_TRUE(page->isActiveAndEnabled());
    EXPECT_LT(page->overlay->color.a, 0.55f) << "fading in";
    for (int i = 0; i < 15; ++i) world.Step(1.0f / 30);
    EXPECT_NEAR(page->overlay->color.a, 0.55f, 0.01f);
    page->Build();
    const Vector2 corner = page->hitBox.min() + Vector2(5, 5);  // outside the card
    EXPECT_TRUE(page->Await(corner, TouchEvent::Press));
    ui.panel->Close();
    // No step comes between Close and this check, so closing has to take effect at once.
    EXPECT_FALSE(page->isActiveAndEnabled()) << "a closed page shields nothing";
}
