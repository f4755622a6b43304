/*
 * Turns race, upgrade and advert happenings into named analytics events, each with a fixed set of
 * keys, and hands them to LumenAnalytics::SendEvent. The functions keep no state of their own, so
 * the caller decides when an event is due and that it is sent once. A race that ends sends
 * "level_finish" whichever way it ends; the "result" value tells the endings apart.
 */
#include "services/AnalyticsEvents.h"

#include "utility/math/FloatExtensions.h"

namespace Racer::AnalyticsEvents {
namespace {

using Arg = LumenAnalytics::Arg;

// Carries a missing level name over as a missing value, so that it isn't reported as an empty
// string. The conversion is spelled out because the event takes its own value type, not a string.
std::optional<Platform::Analytics::Value> Name(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return *name;
}

}  // namespace

void LevelStart(int level, const std::optional<std::string>& levelName, int levelCount) {
    LumenAnalytics::SendEvent("level_start", {{"level_number", level},
                                              {"level_name", Name(levelName)},
                                              {"level_count", levelCount},
                                              {"game_mode", std::string("race")}});
}

// The end of a race that was run to a result, won or lost. This is the one ending that reports
// progress.
void LevelFinish(int level, const std::optional<std::string>& levelName, int levelCount, float progress, bool retryUsed,
                 bool won) {
    // Halves to even, as the game rounds everywhere; a progress beyond the int range (a track
    // of no length) saturates instead of wrapping.
    const std::int32_t percent = Utility::Math::Round(progress * 100.0f);
    LumenAnalytics::SendEvent("level_finish", {{"level_number", level},
                                               {"level_name", Name(levelName)},
                                               {"level_count", levelCount},
                                               {"level_loop", LumenAnalytics::LevelLoop(level)},
                                               {"game_mode", std::string("race")},
                                               {"progress", percent},
                                               {"continue", LumenAnalytics::Continue(retryUsed)},
                                               {"result", std::string(won ? "win" : "lose")}});
}

// Sends the same event as LevelFinish but with the result "leave" and without a progress key.
// Anything that reads these events has to cope with that key being absent.
void LevelLeave(int level, const std::optional<std::string>& levelName, int levelCount, bool retryUsed) {
    LumenAnalytics::SendEvent("level_finish", {{"level_number", level},
                                               {"level_name", Name(levelName)},
                                               {"level_count", levelCount},
                                               {"level_loop", LumenAnalytics::LevelLoop(level)},
                                               {"game_mode", std::string("race")},
                                               {"continue", LumenAnalytics::Continue(retryUsed)},
                                               {"result", std::string("leave")}});
}

// For a race cut off by the game closing. The level count is a stored one given by the caller, and
// "continue" is a fixed 0 because no retry state is passed in.
void LevelGameClose(int level, const std::optional<std::string>& levelName, int storedLevelCount) {
    LumenAnalytics::SendEvent("level_finish", {{"level_number", level},
                                               {"level_name", Name(levelName)},
                                               {"level_loop", LumenAnalytics::LevelLoop(level)},
                                               {"level_count", storedLevelCount},
                                               {"game_mode", std::string("race")},
                                               {"continue", 0},
                                               {"result", std::string("game_close")}});
}

void IncomeUpgrade(int level) {
    // The key here is "level", not the "level_number" of the race events, so the two must not be
    // mixed up when the data is read.
    LumenAnalytics::SendEvent("income_upgrade", {{"level", level}});
}

void CarUpgrade(const std::string& type, int tier) {
    LumenAnalytics::SendEvent("car_upgrade", {{"type", type}, {"tier", tier}});
}

// The first of three advert events that share the keys for type, placement, result and connection.
// Each uses its own words for the result: here "success" or "not_available".
void VideoAdsAvailable(const std::string& adType, const std::string& placement, bool available) {
    LumenAnalytics::SendEvent("video_ads_available", {{"ad_type", adType},
                                                      {"placement", placement},
                                                      {"result", std::string(available ? "success" : "not_available")},
                                                      {"connection", LumenAnalytics::connection()}});
}

// A false `started` is still reported, as "cancel", so attempts that came to nothing are counted
// too.
void VideoAdsStarted(const std::string& adType, const std::string& placement, bool started) {
    LumenAnalytics::SendEvent("video_ads_started", {{"ad_type", adType},
                                                    {"placement", placement},
                                                    {"result", std::string(started ? "start" : "cancel")},
                                                    {"connection", LumenAnalytics::connection()}});
}

// Unlike the two above, the result is the caller's own string and is sent unchanged, so its
// spelling is up to the caller.
void VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result) {
    LumenAnalytics::SendEvent("video_ads_watch", {{"ad_type", adType},
                                                  {"placement", placement},
                                                  {"result", result},
                                                  {"connection", LumenAnalytics::connection()}});
}

}  // namespace Racer::AnalyticsEvents
