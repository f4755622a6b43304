// Headless sessions of the scripted player that meet the rating popup: it answers through the
// pointer and plays on, also when the popup comes up over an open match.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/management/RaceSelect.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "services/RateManager.h"
#include "tools/AutoPlayer.h"
#include "tools/RacePlayer.h"
#include "tutorial/Tutorial.h"
#include "world/SceneNames.h"

using namespace Racer;
using Platform::PlayerPrefs;

namespace {

constexpr float kFrame = 1.0f / 30;

class RatingSession : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        Platform::Time::ResetUtcClock();
        PlayerPrefs::Use(nullptr);
    }

    // A new game world on a fresh store: a saved workshop with a car of these tiers, and the
    // scripted player (with its racing half).
    void Start(std::array<int, 3> tiers, bool racing) {
        rate = nullptr;
        game.reset();  // the last case's world goes first: one world at a time
        PlayerPrefs::Use(nullptr);
        game = std::make_unique<Platform::World>();
        Platform::Log::SetConsole(false);
        Platform::Screen::SetSize(540, 960);
        Platform::Random::InitState(5);
        Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
        Platform::Ads::SetUnattended(true);
        // A saved workshop past the first chapter, consent answered.
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        PlayerPrefs::SetInt(Tutorial::stepKey, 7);
        PlayerPrefs::SetInt(Consent::key, 1);
        PlayerPrefs::SetFloat("Wallet.money", 1000);
        PlayerPrefs::SetString("UpgradeSystem.status", "{\"engine\":" + std::to_string(tiers[0]) +
                                                           ",\"wheels\":" + std::to_string(tiers[1]) +
                                                           ",\"body\":" + std::to_string(tiers[2]) + "}");
        ASSERT_TRUE(Scenes::Start(*game, Scenes::Boot{}));
        Platform::GameObject* go = game->CreateObject("Scripted Player");
        game->DontDestroyOnLoad(*go);
        player = go->AddComponent<AutoPlayer>();
        if (racing) go->AddComponent<RacePlayer>();
        game->Step(kFrame);
        rate = game->FindObjectOfType<RateManager>();
        ASSERT_NE(rate, nullptr);
        // A store page is never opened from a test.
        rate->openURL = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // Steps until `done` or `frames` have passed; false if it never came.
    template <class F>
    bool Until(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game->Step(kFrame);
        }
        return done();
    }

    std::unique_ptr<Platform::World> game;
    AutoPlayer* player = nullptr;
    RateManager* rate = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(RatingSession, TheScriptedPlayerAnswersThePopupAndPlaysOn) {
    struct Case {
        int stars;
        RateManager::Status answer;
        size_t storePages;
    };
    const Case cases[] = {
        {4, RateManager::Status::BadFeedback, 0},
        {0, RateManager::Status::Closed, 0},
        {5, RateManager::Status::FiveStars, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        opened.clear();
        Start({5, 5, 4}, false);  // well built: offered 3 s after the workshop opens
        player->ratingStars = c.stars;
        ASSERT_TRUE(Until([&] { return rate->showing(); }, 120));
        ASSERT_TRUE(Until([&] { return !rate->showing(); }, 150)) << "the popup was never answered";
        EXPECT_EQ(RateManager::LoadStatus(), c.answer);
        EXPECT_EQ(opened.size(), c.storePages);
        // Back to the workshop: its purchases are saved one by one.
        const int saves = SaveSystem::instance()->saves;
        EXPECT_TRUE(Until([&] { return SaveSystem::instance()->saves > saves; }, 300)) << "the player stopped";
    }
}

TEST_F(RatingSession, APopupOverAnOpenMatchIsAnsweredAndTheRaceGoesAhead) {
    Start({3, 3, 3}, true);
    auto* select = game->FindObjectOfType<RaceSelect>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(Until([&] { return select->matching(); }, 300)) << "the racing half never opened a match";
    // An offer that meets the versus panel (a delayed one from a won race or an upgrade).
    rate->DisplayPopup();
    ASSERT_TRUE(rate->showing());
    ASSERT_TRUE(Until([&] { return !rate->showing(); }, 150)) << "the popup over the match was never answered";
    EXPECT_EQ(RateManager::LoadStatus(), RateManager::Status::BadFeedback);
    EXPECT_TRUE(Until([&] { return game->activeSceneName() == SceneNames::Race; }, 150));
}
