#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/Globals.h"
#include "economy/Income.h"
#include "economy/Wallet.h"
#include "platform/ads/AdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/management/Cooldown.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSelect.h"
#include "race/management/RaceSystem.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/integration/WorkshopState.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"
#include "tutorial/Tutorial.h"
#include "world/EnvironmentManager.h"
#include "world/SceneNames.h"

using namespace Racer;
using Platform::PlayerPrefs;

namespace {

// The game started headless on a saved workshop past the first chapter, with a car of tier 3
// and consent answered; races are entered and left through the race selection and the race
// flow, as their buttons do.
void SavedWorkshop() {
    Platform::Log::SetConsole(false);
    Platform::Screen::SetSize(540, 960);
    Platform::Random::InitState(3);
    Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
    Platform::Ads::SetUnattended(true);
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt(Tutorial::stepKey, 7);
    PlayerPrefs::SetInt(Consent::key, 1);
    PlayerPrefs::SetFloat("Wallet.money", 1000);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
}

class RaceSession : public ::testing::Test {
public:
    static constexpr float frame = 1.0f / 30.0f;

protected:
    void SetUp() override {
        PlayerPrefs::Use(nullptr);
        SavedWorkshop();
    }
    void TearDown() override {
        Platform::Time::ResetUtcClock();
        PlayerPrefs::Use(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }
    template <class T>
    T* Find() {
        return world.FindObjectOfType<T>();
    }

    Platform::World world;
};

// Workshop -> race -> workshop three times (a win, a loss, a win): after each the reward is in
// the wallet, the level rose after the wins, the cooldown runs, the tutorial has moved on and
// the progression is saved.
TEST_F(RaceSession, ThreeRacesFromTheWorkshopAndBack) {
    ASSERT_TRUE(Scenes::Start(world, Scenes::Boot{}));
    Frames(10);
    const bool wins[3] = {true, false, true};
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(world.activeSceneName(), SceneNames::Merge) << round;
        RaceSelect* select = Find<RaceSelect>();
        ASSERT_NE(select, nullptr);
        if (round > 0) {
            // The cooldown has to run out (or an advert end it) before the next race.
            Cooldown* cooldown = Find<Cooldown>();
            ASSERT_NE(cooldown, nullptr);
            EXPECT_TRUE(cooldown->counting()) << round;
            EXPECT_NEAR(cooldown->left(), 59 - 0.7f, 0.5f) << round;
            // The advert plays out by itself; its end stops the cooldown and presses the button.
            cooldown->StopWithAds();
            for (int i = 0; i < 900 && cooldown->counting(); ++i) Frames(1);
            EXPECT_FALSE(cooldown->counting());
        } else {
            EXPECT_EQ(Tutorial::Step, 8);  // every mount of tier 3: racing is open
            select->Discover();
        }
        EXPECT_TRUE(Find<RaceDiscovery>() && Find<RaceDiscovery>()->gameObject().activeSelf()) << round;
        Frames(80);  // 1.5 s to 2.5 s of search
        ASSERT_TRUE(select->matching()) << round;
        EXPECT_TRUE(select->opponent) << round;
        if (round == 0) {
            EXPECT_EQ(Tutorial::Step, 9);
        }
        EnvironmentManager* env = Find<EnvironmentManager>();
        const int level = env->level();
        const float income = Find<Income>()->Factor();
        const float money = Wallet::money();
        select->PrepareRace();
        Frames(1);
        ASSERT_EQ(world.activeSceneName(), SceneNames::Race) << round;
        EXPECT_EQ(RaceData::Current().level, level);
        RaceSystem* race = Find<RaceSystem>();
        ASSERT_NE(race, nullptr);
        Frames(140);  // the countdown
        ASSERT_TRUE(race->racing()) << round;
        EXPECT_EQ(PlayerPrefs::GetInt(RaceSystem::closedKey), 1);
        race->FinishRace(wins[round]);
        const float reward = wins[round] ? RaceSystem::WinReward(income, level) : RaceSystem::LoseReward(income);
        EXPECT_FLOAT_EQ(race->reward, reward);
        Frames(5);
        race->ExitRace();
        Frames(1);
        ASSERT_EQ(world.activeSceneName(), SceneNames::Merge) << round;
        Frames(1);
        // Saved as soon as the workshop is back: a game killed now keeps the reward.
        EXPECT_GE(PlayerPrefs::GetFloat("Wallet.money"), money + reward - 0.01f) << round;
        EXPECT_FALSE(PlayerPrefs::store().dirty()) << "the result waits for the periodic flush";
        Frames(20);  // the floating amount shows after 0.36 s
        env = Find<EnvironmentManager>();
        // The reward, and the idle income of the frames since.
        EXPECT_GE(Wallet::money(), money + reward - 0.01f) << round;
        EXPECT_LE(Wallet::money(), money + reward + 2 * income + 0.01f) << round;
        EXPECT_EQ(env->level(), level + (wins[round] ? 1 : 0)) << round;
        EXPECT_TRUE(Find<Cooldown>()->counting()) << round;
        EXPECT_EQ(Tutorial::Step, 11) << round;
        EXPECT_EQ(RaceData::Current().status, RaceStatus::None);
        EXPECT_EQ(PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(Tutorial::stepKey), 11);
        EXPECT_EQ(PlayerPrefs::GetInt(RaceSystem::playCountKey), round + 1);
        const std::string saved = PlayerPrefs::GetString("Environment.progression");
        EXPECT_NE(saved.find("\"level\":" + std::to_string(env->level())), std::string::npos) << saved;
    }
}

// A race killed in the middle: the workshop reopens with what was saved before the race,
// reports the race once as "game_close" and pays nothing.
TEST(KilledRaceTest, AKilledRaceReopensTheWorkshopSavedBeforeIt) {
    constexpr float frame = RaceSession::frame;
    const PrefsTesting::TempDir dir;
    const std::string db = dir.File("prefs.db");
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(toParent[0]);
        PlayerPrefs::Use(std::make_unique<Platform::SqlitePrefsStore>(db));
        {
            Platform::World w;
            SavedWorkshop();
            PlayerPrefs::Save();
            PlayerPrefs::Attach(w);
            Scenes::Start(w, Scenes::Boot{});
            for (int i = 0; i < 10; ++i) w.Step(frame);
            RaceSelect* select = w.FindObjectOfType<RaceSelect>();
            if (!select) _exit(3);
            select->Discover();
            for (int i = 0; i < 80; ++i) w.Step(frame);
            const std::string before = Testing::CaptureWorkshop().text;
            select->PrepareRace();
            for (int i = 0; i < 150; ++i) w.Step(frame);
            RaceSystem* race = w.FindObjectOfType<RaceSystem>();
            if (!race || !race->racing()) _exit(4);
            PlayerPrefs::Save();
            const std::string report = before + "end\n";
            if (write(toParent[1], report.data(), report.size()) < 0) _exit(5);
            for (;;) w.Step(frame);  // racing until killed
        }
    }
    TestSupport::ChildGuard child(pid);
    close(toParent[1]);
    std::string before;
    bool reported = false;
    const TestSupport::Deadline deadline(std::chrono::seconds(40));
    for (std::string line; TestSupport::ReadLineBefore(toParent[0], line, deadline);) {
        if (line == "end\n") {
            reported = true;
            break;
        }
        before += line;
    }
    const int status = child.Kill();
    close(toParent[0]);
    ASSERT_TRUE(reported) << (deadline.passed() ? std::string("the child had not reported at the deadline")
                                                : "the child exited with " + std::to_string(WEXITSTATUS(status)));
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerPrefs::Use(std::make_unique<Platform::SqlitePrefsStore>(db));
    EXPECT_EQ(PlayerPrefs::GetInt(RaceSystem::closedKey), 1);
    {
        Platform::LogCapture log;
        Platform::World w;
        Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
        Scenes::Start(w, Scenes::Boot{});
        w.Step(frame);
        EXPECT_EQ(w.activeSceneName(), SceneNames::Merge);
        // Everything as it was when the race was accepted, down to the wallet's last bit.
        EXPECT_EQ(Testing::CaptureWorkshop().text, before);
        for (int i = 0; i < 30; ++i) w.Step(frame);
        EXPECT_EQ(log.Count("result:game_close}"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
        EXPECT_FALSE(w.FindObjectOfType<Cooldown>()->counting()) << "no race ended: no cooldown";
        EXPECT_EQ(Tutorial::Step, 8) << "the match was not raced: back to finding an opponent";
    }
    PlayerPrefs::Use(nullptr);
}

}  // namespace
