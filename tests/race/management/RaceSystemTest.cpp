#include <string>
#include <vector>

#include "RaceFlowFixture.h"
#include "economy/Wallet.h"
#include "utility/math/FloatExtensions.h"

using namespace Racer;

namespace {

using RaceSystemTest = RaceFlowFixture;

std::string EventLine(const Platform::LogCapture& log, const std::string& name) {
    for (const auto& l : log.lines())
        if (l.text.rfind("[LUMEN] event:" + name + " ", 0) == 0) return l.text;
    return {};
}

// The first car to reach progress 1 decides the race; both in one frame: the larger progress
// wins, a tie goes to the player.
TEST_F(RaceSystemTest, TheFirstCarToReachTheFinishDecidesTheRace) {
    MakeManager(false);
    struct Row {
        float mine, theirs;  // share of the racing distance in the deciding frame
        RaceStatus expected;
    };
    const std::vector<Row> rows = {
        {1.0f, 0.9f, RaceStatus::Win},    {0.9f, 1.0f, RaceStatus::Lose},  {1.0f, 1.0f, RaceStatus::Win},
        {1.02f, 1.05f, RaceStatus::Lose}, {1.05f, 1.02f, RaceStatus::Win}, {0.99f, 0.99f, RaceStatus::None},
    };
    for (const Row& row : rows) {
        BuildRace();
        ASSERT_GT(RacingLength(), 100);
        Race();
        ASSERT_TRUE(system->racing());
        EXPECT_TRUE(me->running && opponent->running);
        const float l = RacingLength();
        Place(row.mine * l - 3, row.theirs * l - 3);
        const RaceStatus got = system->won() ? RaceStatus::Win : system->lost() ? RaceStatus::Lose : RaceStatus::None;
        EXPECT_EQ(got, row.expected) << row.mine << " vs " << row.theirs;
        if (row.expected != RaceStatus::None) {
            EXPECT_FALSE(me->running || opponent->running);
        }
        Platform::Destroy(&system->gameObject());
        world.Step(0.02f);
    }
}

// Rewards: a win pays the income times the level's multiplier, a loss fifty times; at least 100.
TEST_F(RaceSystemTest, RewardsFollowIncomeAndLevel) {
    struct Row {
        float income;
        int level;
        float win, lose;
    };
    const std::vector<Row> rows = {
        {1, 3, 100, 100},  {10, 12, 900, 500}, {10, 5, 400, 500},
        {10, 6, 700, 500}, {10, 10, 700, 500}, {0, 1, 100, 100},
    };
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(RaceSystem::WinReward(r.income, r.level), r.win) << r.income << " at " << r.level;
        EXPECT_FLOAT_EQ(RaceSystem::LoseReward(r.income), r.lose) << r.income;
    }
}

// Income 10 at level 12: the panel shows 900; claimed on the wheel's x4, 3600 goes home, once
// the player has seen it count up to 3600; the plain way out cannot replace it meanwhile.
TEST_F(RaceSystemTest, AClaimOnTheWheelTakesTheMultipliedRewardHome) {
    MakeManager(false);
    RaceData::Current().income = 10;
    RaceData::Current().level = 12;
    BuildRace();
    Race();
    Place(RacingLength(), 0);
    ASSERT_TRUE(system->won());
    EXPECT_FLOAT_EQ(system->reward, 900);
    EXPECT_EQ(panel->title->text, "YOU WON!");
    EXPECT_EQ(panel->subtitle->text, "REWARD: $900");
    EXPECT_TRUE(wheel->enabled());
    world.Step(0.02f);
    wheel->multiplier = 4;
    system->ExitRaceWithClaim();
    EXPECT_FALSE(wheel->enabled());
    const RaceData& data = RaceData::Current();
    EXPECT_EQ(data.status, RaceStatus::Win);
    EXPECT_FLOAT_EQ(data.reward, 3600);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey, -1), 0);
    EXPECT_FALSE(panel->button->gameObject().activeSelf()) << "the plain way out is gone once the claim is granted";
    std::vector<std::string> shown;
    const float t = RecordSubtitles(shown, 5, [this](float at) {
        if (at > 0.2f && at < 0.3f) system->ExitRace();
    });
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    EXPECT_FLOAT_EQ(data.reward, 3600);
    EXPECT_EQ(data.status, RaceStatus::Win);
    // Counted up through amounts between, ending on the multiplied one, which stayed a while.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.back(), "REWARD: $3.60K");
    EXPECT_GE(t, EndPanel::countUpTime + RaceSystem::claimHold - 0.05f);
    EXPECT_LT(t, EndPanel::countUpTime + RaceSystem::claimHold + 0.2f);
}

// A claim's advert covers the game for seconds: the count-up is seen when the player comes back,
// up to the multiplied amount, and only then does the workshop return with it.
TEST_F(RaceSystemTest, AClaimAfterALongAdvertCountsUpOnReturnBeforeLeaving) {
    MakeManager(true);
    MakeAdvertReady();
    BuildRace();
    Race();
    Place(RacingLength(), 0);
    ASSERT_TRUE(system->won());
    world.Step(0.02f);
    wheel->multiplier = 4;
    const float to = system->reward * 4;
    const std::string final = "REWARD: $" + Utility::Math::WithUnits(to, Wallet::units, true);
    system->ExitRaceWithClaim();
    StepFor(5);  // the advert plays on
    sdk->rewarded.rewardReceived.Invoke("rewarded-unit", {"r", 1}, sdk->Info());
    sdk->rewarded.hidden.Invoke("rewarded-unit", sdk->Info());
    std::vector<std::string> shown;
    const float t = RecordSubtitles(shown, 8);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), final);
    EXPECT_GE(shown.size(), 2u) << "the amount did not count up after the advert";
    EXPECT_GE(t, RaceSystem::claimHold);
    EXPECT_FLOAT_EQ(RaceData::Current().reward, to);
    EXPECT_EQ(RaceData::Current().status, RaceStatus::Win);
}

// An advert that pays at the end of its countdown stays up until it is closed: the claim waits
// behind it, and the player sees the amount count up once it is down, then goes home.
TEST_F(RaceSystemTest, AClaimPaidUnderAnOpenAdvertWaitsForItToClose) {
    MakeManager(true);
    MakeAdvertReady();
    BuildRace();
    Race();
    Place(RacingLength(), 0);
    ASSERT_TRUE(system->won());
    world.Step(0.02f);
    wheel->multiplier = 3;
    const float to = system->reward * 3;
    system->ExitRaceWithClaim();
    StepFor(1);
    const std::string race = world.activeSceneName();
    sdk->rewarded.rewardReceived.Invoke("rewarded-unit", {"r", 1}, sdk->Info());
    StepFor(5);  // paid, but the advert is still up
    EXPECT_EQ(world.activeSceneName(), race) << "went home behind the open advert";
    EXPECT_FLOAT_EQ(RaceData::Current().reward, to);
    sdk->rewarded.hidden.Invoke("rewarded-unit", sdk->Info());
    std::vector<std::string> shown;
    const float t = RecordSubtitles(shown, 8);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Merge);
    EXPECT_GE(shown.size(), 3u) << "the amount did not count up once the advert was closed";
    EXPECT_GE(t, EndPanel::countUpTime + RaceSystem::claimHold - 0.05f);
    EXPECT_FLOAT_EQ(RaceData::Current().reward, to);
}

// A claim after a loss does nothing; a second FinishRace does nothing.
TEST_F(RaceSystemTest, OnlyTheFirstFinishCountsAndALostRaceCannotClaim) {
    MakeManager(false);
    BuildRace();
    Race();
    Place(0, RacingLength());
    ASSERT_TRUE(system->lost());
    system->FinishRace(true);
    EXPECT_TRUE(system->lost());
    system->ExitRaceWithClaim();
    EXPECT_EQ(RaceData::Current().status, RaceStatus::None);
    system->ExitRace();
    EXPECT_EQ(RaceData::Current().status, RaceStatus::Lose);
    EXPECT_FLOAT_EQ(RaceData::Current().reward, 100);
    system->FinishRace(false);
    EXPECT_TRUE(system->lost());
}

// A retry races again once, on a track sized for 1.25 times the speed; the retried race offers
// no second retry and reports "continue" 1.
TEST_F(RaceSystemTest, ARetryIsOfferedOncePerRaceAtSpeedFactorOnePointTwoFive) {
    MakeManager(false);
    BuildRace();
    Race();
    Place(0, RacingLength());
    ASSERT_TRUE(system->lost());
    StepFor(1.2f);
    EXPECT_TRUE(panel->retryButton->gameObject().activeSelf());
    system->RetryRace();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(RaceData::Current().speedFactor, 1.25f);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::retryKey), 1);
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneName(), SceneNames::Race);

    Platform::LogCapture log;
    BuildRace();
    Race();
    EXPECT_TRUE(system->retryUsed);
    Place(0, RacingLength());
    ASSERT_TRUE(system->lost());
    StepFor(1.2f);
    EXPECT_FALSE(panel->retryButton->gameObject().activeSelf());
    EXPECT_NE(EventLine(log, "level_finish").find("continue:1,result:lose"), std::string::npos)
        << EventLine(log, "level_finish");
}

// A retry advert that fails takes the player home with the loss and no reward.
TEST_F(RaceSystemTest, AFailedRetryAdvertGoesHomeWithoutTheLossReward) {
    MakeManager(true);
    MakeAdvertReady();
    BuildRace();
    Race();
    Place(0, RacingLength());
    system->RetryRace();
    sdk->rewarded.displayFailed.Invoke("rewarded-unit", {1, "x"}, sdk->Info());
    const RaceData& data = RaceData::Current();
    EXPECT_EQ(data.status, RaceStatus::Lose);
    EXPECT_FLOAT_EQ(data.reward, 0);
    EXPECT_FLOAT_EQ(data.speedFactor, 1);
}

// A claim advert that fails lets the wheel swing again; nothing leaves the scene.
TEST_F(RaceSystemTest, AFailedClaimAdvertSwingsTheWheelAgain) {
    MakeManager(true);
    MakeAdvertReady();
    BuildRace();
    Race();
    Place(RacingLength(), 0);
    system->ExitRaceWithClaim();
    EXPECT_FALSE(wheel->enabled());
    sdk->rewarded.displayFailed.Invoke("rewarded-unit", {1, "x"}, sdk->Info());
    EXPECT_TRUE(wheel->enabled());
    EXPECT_EQ(RaceData::Current().status, RaceStatus::None);
}

// Leaving during the countdown is a forfeit: "leave" is reported and nothing is paid.
TEST_F(RaceSystemTest, LeavingBeforeTheFinishIsAForfeitThatPaysNothing) {
    MakeManager(false);
    Platform::LogCapture log;
    BuildRace();
    StepFor(1);
    EXPECT_TRUE(system->preparing());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey), 1);
    system->ExitRace();
    const RaceData& data = RaceData::Current();
    EXPECT_EQ(data.status, RaceStatus::Forfeit);
    EXPECT_FLOAT_EQ(data.reward, 0);
    EXPECT_NEAR(data.time, 1.02f, 0.05f);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
    EXPECT_EQ(EventLine(log, "level_finish"),
              "[LUMEN] event:level_finish {level_number:3,level_name:green_hills_2,level_count:1,level_loop:1,"
              "game_mode:race,continue:0,result:leave}");
}

// The race's two events with their keys in order; the race count grows per race started.
TEST_F(RaceSystemTest, LevelStartAndFinishCarryTheirKeysInOrder) {
    MakeManager(false);
    Platform::PlayerPrefs::SetInt(RaceSystem::playCountKey, 4);
    Platform::LogCapture log;
    BuildRace();
    world.Step(0.02f);
    EXPECT_EQ(EventLine(log, "level_start"),
              "[LUMEN] event:level_start {level_number:3,level_name:green_hills_2,level_count:5,game_mode:race}");
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::playCountKey), 5);
    system->StartRace();
    Place(RacingLength() * 1.004f - 3, 0);
    EXPECT_EQ(EventLine(log, "level_finish"),
              "[LUMEN] event:level_finish {level_number:3,level_name:green_hills_2,level_count:5,level_loop:1,"
              "game_mode:race,progress:100,continue:0,result:win}");
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(RaceSystem::closedKey), 0);
}

// With delay 1 the lights go red at 1.55 s, yellow at 2.6 s, green at 3.65 s; the race
// starts at 4.25 s.
TEST_F(RaceSystemTest, TheCountdownLightsTheLampsInTurnAndStartsTheRace) {
    MakeManager(false);
    BuildRace();
    struct Row {
        float at;
        const char* label;
        bool racing;
    };
    const std::vector<Row> rows = {{1.5f, "", false},     {1.6f, "Ready", false}, {2.55f, "Ready", false},
                                   {2.65f, "Set", false}, {3.7f, "Go!", false},   {4.2f, "Go!", false},
                                   {4.3f, "Go!", true}};
    float t = 0;
    for (const Row& r : rows) {
        StepFor(r.at - t, 0.01f);
        t = r.at;
        EXPECT_EQ(lights->label->text, r.label) << "at " << r.at;
        EXPECT_EQ(system->racing(), r.racing) << "at " << r.at;
    }
    EXPECT_EQ(lights->greenLight->color, lights->green);
    EXPECT_EQ(lights->redLight->color, lights->off);
    StepFor(0.3f);
    EXPECT_FALSE(begin->gameObject().activeSelf());
}

// An advert over the race before its finish holds it still, the countdown too; once it closes
// the race goes on at the pace it had, even with no preset to ease the time scale back. After
// the finish an advert holds nothing: the end panel's count-up runs on under it.
TEST_F(RaceSystemTest, AnAdvertBeforeTheFinishHoldsTheRaceUntilItCloses) {
    MakeManager(true);
    MakeAdvertReady();
    enum class When { Countdown, Racing, Finished };
    const struct {
        When when;
        const char* what;
        bool held;
    } rows[] = {{When::Countdown, "in the countdown", true},
                {When::Racing, "while racing", true},
                {When::Finished, "on the end panel", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Platform::Time::SetTimeScale(1);
        RaceSystem::timeScale() = RaceTimeScale{};
        BuildRace();
        world.Step(0.02f);
        if (row.when != When::Countdown) system->StartRace();
        if (row.when == When::Finished) Place(RacingLength(), 0);
        ASSERT_EQ(system->won(), row.when == When::Finished);
        LumenAdsManager::ShowRewardedAd("nitro_unlock");
        ASSERT_TRUE(LumenAdsManager::showingAd());
        StepFor(10);
        EXPECT_EQ(Platform::Time::timeScale() == 0, row.held) << Platform::Time::timeScale();
        if (row.when == When::Countdown) {
            EXPECT_TRUE(system->preparing()) << "the lights went on behind the advert";
        }
        sdk->rewarded.hidden.Invoke("rewarded-unit", sdk->Info());
        StepFor(0.1f);
        EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1) << "the race stays held after the advert";
        if (row.when == When::Countdown) {
            StepFor(5);
            EXPECT_TRUE(system->racing()) << "the countdown did not go on";
        }
        Platform::Destroy(&system->gameObject());
        world.Step(0.02f);
        sdk->Loaded(Platform::Ads::Format::Rewarded, "rewarded-unit");
    }
}

// Until a preset is applied the time scale does not follow its target; after Pause it sinks
// towards 0.1 and the physics step with it.
TEST_F(RaceSystemTest, TheTimeScaleFollowsItsTargetOnlyAfterAPreset) {
    MakeManager(false);
    BuildRace();
    Race();
    RaceSystem::timeScale().speed = 0.5f;
    StepFor(1);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
    RaceSystem::Pause();
    StepFor(0.5f);
    EXPECT_LT(Platform::Time::timeScale(), 0.2f);
    EXPECT_LT(Platform::Time::fixedDeltaTime(), 0.002f);
    RaceSystem::Normal();
    StepFor(5);
    EXPECT_GT(Platform::Time::timeScale(), 0.9f);
    EXPECT_NEAR(RaceSystem::timeScale().acceleration, 0.025f, 1e-6f);
}

// The finish line stands 400 units before the end of the track, facing along it.
TEST_F(RaceSystemTest, TheFinishLineStandsFourHundredUnitsBeforeTheEnd) {
    MakeManager(false);
    BuildRace();
    ASSERT_TRUE(system->finish);
    const Platform::CurveSample s = spline->GetSampleAtDistance(spline->Length() - 400);
    EXPECT_LT(glm::distance(system->finish->transform().position(), s.location), 1e-3f);
    const Platform::Ref<Platform::GameObject> first = system->finish;
    system->AddFinishLine();
    world.Step(0.02f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(system->finish);
}

}  // namespace
