/*
 * Sends game events through the analytics component and checks what reaches the log and the event
 * store. Adding the component starts the clients, each of which stores rows under its own name,
 * and the tests filter the rows by that name. Until then an event is logged but not stored, so
 * most tests call Start first. Parameters are compared as JSON text or as key lists, because their
 * order is part of what is expected. The last test repeats the trip through a database file and
 * reads it back with a second store.
 */
#include <gtest/gtest.h>

#include "platform/analytics/Analytics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/AnalyticsEvents.h"
#include "services/LumenAnalytics.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Racer;
using Platform::Analytics::FromJson;
using Platform::Analytics::StoredEvent;

namespace {

// The helpers read the current analytics store directly, so a test sees the rows as they were
// recorded, including those the clients write when they start.
class LumenAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Log::SetConsole(false); }
    void Start() { Platform::GameObject::Create("Main")->AddComponent<LumenAnalytics>(); }
    // Keeps the store's own order, which lets the tests index rows by the order in which the
    // events were sent.
    std::vector<StoredEvent> Rows(const char* client) {
        std::vector<StoredEvent> out;
        for (auto& e : Platform::Analytics::Current().store->Read())
            if (e.client == std::string(client)) out.push_back(e);
        return out;
    }
    // Returns the keys in the order they have in the stored JSON, so a comparison also catches
    // pairs that have swapped places.
    std::vector<std::string> Keys(const StoredEvent& e) {
        std::vector<std::string> keys;
        for (const auto& p : FromJson(e.parameters)) keys.push_back(p.key);
        return keys;
    }

    Platform::World world;
};

// One event takes two forms: the log line leaves names and strings unquoted, while the stored
// parameters are JSON. Both keep the order in which the pairs were given.
TEST_F(LumenAnalyticsTest, AnEventIsLoggedAndReportedWithItsPairsInOrder) {
    Start();
    Platform::LogCapture capture;
    LumenAnalytics::SendEvent("income_upgrade", {{"level", 3}});
    EXPECT_TRUE(capture.ContainsExactly("[LUMEN] event:income_upgrade {level:3}"));
    // Pairs without a key or a value are left out; the event still goes.
    LumenAnalytics::SendEvent("car_upgrade",
                              {{"type", std::string("Wheels")}, {"", 1}, {"x", std::nullopt}, {"tier", 4}});
    EXPECT_TRUE(capture.ContainsExactly("[LUMEN] event:car_upgrade {type:Wheels,tier:4}"));
    const auto rows = Rows("app");
    ASSERT_EQ(rows.size(), 3u);  // initialize, then the two events
    EXPECT_EQ(rows[1].name, "income_upgrade");
    EXPECT_EQ(rows[1].parameters, R"({"level":3})");
    EXPECT_EQ(rows[2].parameters, R"({"type":"Wheels","tier":4})");
}

// Events sent too early are not queued. After the start the app client holds one row, its own
// initialize, so the logged income_upgrade was not sent later.
TEST_F(LumenAnalyticsTest, BeforeTheClientsStartAnEventIsOnlyLogged) {
    Platform::LogCapture capture;
    LumenAnalytics::SendEvent("income_upgrade", {{"level", 1}});
    EXPECT_TRUE(capture.Contains("[LUMEN] event:income_upgrade"));
    EXPECT_TRUE(Rows("app").empty());
    Start();
    Start();  // a second instance starts nothing again
    EXPECT_TRUE(LumenAnalytics::initialized());
    EXPECT_EQ(Rows("attribution").size(), 2u);  // init, start
    EXPECT_EQ(Rows("app").size(), 1u);
}

// Three activations are expected: one from the start and one from each of the two resumes. Going
// into the pause adds no row.
TEST_F(LumenAnalyticsTest, TheSocialClientReportsAnActivationAtStartAndOnEveryResume) {
    Start();
    world.Step(0.1f);  // its initialisation completes on the next frame
    world.NotifyPause(true);
    world.NotifyPause(false);
    world.NotifyPause(true);
    world.NotifyPause(false);
    std::vector<std::string> names;
    for (const auto& e : Rows("social")) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"init", "activate_app", "activate_app", "activate_app"}));
}

// A level name is lower-cased, its spaces become underscores and the number is appended, so Dusty
// Road and 2 give dusty_road_2. Without a name the result stays empty instead of holding just the
// number. Level 99 is still in loop 1, and 150 is in loop 2.
TEST_F(LumenAnalyticsTest, CommonValues) {
    EXPECT_EQ(LumenAnalytics::LevelName(std::string("Dusty Road"), 2), "dusty_road_2");
    EXPECT_EQ(LumenAnalytics::LevelName(std::nullopt, 2), std::nullopt);
    EXPECT_EQ(LumenAnalytics::LevelLoop(150), 2);
    EXPECT_EQ(LumenAnalytics::LevelLoop(99), 1);
    EXPECT_EQ(LumenAnalytics::Continue(true), 1);
    LumenAnalytics::SetConnection(1);
    EXPECT_EQ(LumenAnalytics::connection(), 1);
}

TEST_F(LumenAnalyticsTest, ProgressRoundsHalvesToEvenAndSaturatesOutsideTheIntRange) {
    Start();
    const struct {
        float progress;
        std::int32_t reported;
    } cases[] = {{1.004f, 100}, {0.125f, 12}, {0.135f, 14}, {1e9f, 2147483647}, {-1e9f, -2147483647 - 1}};
    // One event for each case, sent in table order, so the values collected below line up with the
    // expected list.
    for (const auto& c : cases) AnalyticsEvents::LevelFinish(3, std::nullopt, 1, c.progress, false, false);
    std::vector<std::int32_t> reported;
    for (const auto& e : Rows("app"))
        for (const auto& p : FromJson(e.parameters))
            if (p.key == "progress") reported.push_back(std::get<std::int32_t>(p.value));
    std::vector<std::int32_t> expected;
    for (const auto& c : cases) expected.push_back(c.reported);
    EXPECT_EQ(reported, expected);
}

// Fixes the exact form of each game event, since anything reading the stored rows depends on these
// names, keys and their order.
TEST_F(LumenAnalyticsTest, EveryGameEventIsStoredInAnalyticsDbWithItsKeysInOrder) {
    PrefsTesting::TempDir dir;
    // Opened before Start, so that the clients' first rows also go into the file in this
    // directory.
    ASSERT_TRUE(Platform::Analytics::OpenDefault(dir.path().string()));
    Start();
    const std::optional<std::string> name = "dusty_road_2";
    AnalyticsEvents::LevelStart(150, name, 4);
    AnalyticsEvents::LevelFinish(150, name, 4, 1.004f, true, true);
    AnalyticsEvents::LevelLeave(150, name, 4, false);
    AnalyticsEvents::LevelGameClose(150, std::nullopt, 1);
    AnalyticsEvents::IncomeUpgrade(3);
    AnalyticsEvents::CarUpgrade("Engine", 5);
    AnalyticsEvents::VideoAdsAvailable("rewarded", "cell_unlock", false);
    AnalyticsEvents::VideoAdsStarted("interstitial", "periodic_interstitial", true);
    AnalyticsEvents::VideoAdsWatch("rewarded", "retry_race", "canceled");

    // Read back from the file itself, once the store has written it.
    Platform::Analytics::Current().store->FlushAndWait();
    Platform::Analytics::EventStore file((dir.path() / "analytics.db").string());
    std::vector<StoredEvent> rows;
    // Leaving out the initialize row makes the index of each row equal to the position of its call
    // above, from 0 to 8.
    for (auto& e : file.Read())
        if (e.client == "app" && e.name != "initialize") rows.push_back(e);
    // Has to stop the test on failure, because the checks below index up to rows[8].
    ASSERT_EQ(rows.size(), 9u);
    using K = std::vector<std::string>;
    EXPECT_EQ(Keys(rows[0]), (K{"level_number", "level_name", "level_count", "game_mode"}));
    EXPECT_EQ(rows[0].parameters,
              R"({"level_number":150,"level_name":"dusty_road_2","level_count":4,"game_mode":"race"})");
    EXPECT_EQ(Keys(rows[1]), (K{"level_number", "level_name", "level_count", "level_loop", "game_mode", "progress",
                                "continue", "result"}));
    // Several values are derived: level 150 gives loop 2, a progress of 1.004 gives 100, and the
    // two flags become 1 and win.
    EXPECT_EQ(rows[1].parameters,
              R"({"level_number":150,"level_name":"dusty_road_2","level_count":4,"level_loop":2,"game_mode":"race",)"
              R"("progress":100,"continue":1,"result":"win"})");
    // Leaving a level has the keys of finishing it except for progress.
    EXPECT_EQ(Keys(rows[2]),
              (K{"level_number", "level_name", "level_count", "level_loop", "game_mode", "continue", "result"}));
    // A stage without a name drops that pair only.
    EXPECT_EQ(Keys(rows[3]), (K{"level_number", "level_loop", "level_count", "game_mode", "continue", "result"}));
    EXPECT_EQ(rows[4].parameters, R"({"level":3})");
    EXPECT_EQ(rows[5].parameters, R"({"type":"Engine","tier":5})");
    // The three advert events share one set of keys. The availability and start calls take a flag
    // that is turned into a result word, such as false into not_available, while the watch call
    // passes the word itself.
    for (int i = 6; i < 9; ++i) EXPECT_EQ(Keys(rows[i]), (K{"ad_type", "placement", "result", "connection"}));
    EXPECT_EQ(rows[6].parameters,
              R"({"ad_type":"rewarded","placement":"cell_unlock","result":"not_available","connection":0})");
    EXPECT_EQ(rows[0].name, "level_start");
    EXPECT_EQ(rows[8].name, "video_ads_watch");
}

}  // namespace
