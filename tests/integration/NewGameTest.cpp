// The saved game as the player sees it: an export holds the live balance, and a reset from the
// settings page gives the workshop of a new game at once, in the running session and after a
// restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "save/SaveSystem.h"
#include "save/SavedValues.h"
#include "economy/Wallet.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "services/Reward.h"
#include "settings/SaveTransfer.h"
#include "tests/integration/WorkshopSession.h"
#include "tutorial/Tutorial.h"
#include "ui/TapButton.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(nullptr);
        savedDataDir = Application::persistentDataPath();
        dataDir = ::testing::TempDir() + "new-game-" + std::to_string(::getpid());
        Application::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        Application::SetPersistentDataPath(savedDataDir);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Plays until the tutorial's first chapter is behind and some money was earned.
    static void PlayPastTheBasics(WorkshopSession& s) {
        for (int f = 0; f < 6000 && Tutorial::Step < 8; ++f) s.Frames(1);
        ASSERT_GE(Tutorial::Step, 8) << s.player->Report();
        s.Frames(300);
    }
    // A button of the scene, found among inactive objects too (the settings page is closed).
    static void Press(const char* name) {
        for (TapButton* b : World::Current().FindObjectsOfType<TapButton>(true))
            if (b->gameObject().name == name) {
                b->OnButtonPress.Invoke();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    // The workshop, the tutorial and the reward buttons as a player sees them.
    static std::string Seen() {
        std::ostringstream o;
        // The progression's id is drawn at random for each new game; the rest is the state.
        const std::string workshop =
            std::regex_replace(CaptureWorkshop().text, std::regex("progression \\d+"), "progression");
        o << workshop << "tutorial " << Tutorial::Step << "\n";
        for (Reward* r : World::Current().FindObjectsOfType<Reward>(true))
            o << "reward " << r->gameObject().name << " shown " << r->gameObject().activeInHierarchy() << "\n";
        return o.str();
    }
    std::string dataDir, savedDataDir;
};

}  // namespace

// Between save moments the income keeps paying; the store follows the balance within the
// wallet's delay, and the settings page's export writes the balance of that very moment.
TEST_F(NewGameTest, AnExportHoldsTheBalanceOnScreen) {
    WorkshopSession s(3);
    PlayPastTheBasics(s);
    // The player stops touching the screen: no save moment from now on, only income.
    s.player->SetEnabled(false);
    const double before = Wallet::money();
    s.Frames(300);
    ASSERT_GT(Wallet::money(), before) << "no income paid in ten seconds";
    s.Frames(static_cast<int>(SaveSystem::walletDelay / WorkshopSession::frame) + 2);
    const auto stored = SavedValues::ReadExact(PlayerPrefs::GetString(SavedValues::exactMoneyKey));
    ASSERT_TRUE(stored);
    EXPECT_GT(*stored, before) << "the store kept the balance of the last save moment";

    Press("Export Button");
    const std::string file = SaveTransfer::LatestExport();
    ASSERT_FALSE(file.empty());
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(SavedValues::ExactText(Wallet::money())), std::string::npos)
        << "live " << SavedValues::ExactText(Wallet::money()) << "\n"
        << text;
}

// "Start over?" -> Yes: the running session shows what a brand-new game shows, and so does the
// next start.
TEST_F(NewGameTest, AResetGivesTheNewGameAtOnceAndAfterARestart) {
    std::string fresh;
    {
        WorkshopSession s(4);
        s.player->SetEnabled(false);
        s.Frames(2);
        fresh = Seen();
    }
    PlayerPrefs::Use(nullptr);
    {
        WorkshopSession s(4);
        PlayPastTheBasics(s);
        s.player->SetEnabled(false);
        ASSERT_NE(Seen(), fresh);
        Press("Reset Button");
        Press("Yes Button");
        s.Frames(2);
        EXPECT_EQ(Wallet::money(), 0);
        EXPECT_EQ(Seen(), fresh) << "in the running session";
        // The new game goes on a while before the game is closed.
        s.Frames(300);
    }
    WorkshopSession restarted(4);
    restarted.player->SetEnabled(false);
    restarted.Frames(2);
    EXPECT_EQ(Seen(), fresh) << "after a restart";
}
