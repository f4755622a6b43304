#pragma once
// Every event the game reports through LumenAnalytics::SendEvent, with its keys in the order
// sent, so no caller can get a name or an order wrong.
#include <optional>
#include <string>

#include "services/LumenAnalytics.h"

namespace Racer::AnalyticsEvents {

// Race start: the countdown begins.
void LevelStart(int level, const std::optional<std::string>& levelName, int levelCount);
// Race end at the finish: result "win" or "lose"; progress = Round(progress x 100).
void LevelFinish(int level, const std::optional<std::string>& levelName, int levelCount, float progress, bool retryUsed,
                 bool won);
// The player left the race before the finish ("leave").
void LevelLeave(int level, const std::optional<std::string>& levelName, int levelCount, bool retryUsed);
// The previous race was never finished ("game_close"), reported by the workshop.
void LevelGameClose(int level, const std::optional<std::string>& levelName, int storedLevelCount);
void IncomeUpgrade(int level);
// `type` is the blueprint's kind by name ("Engine", "Wheels", "Body").
void CarUpgrade(const std::string& type, int tier);
// The advert events; adType "rewarded" or "interstitial".
void VideoAdsAvailable(const std::string& adType, const std::string& placement, bool available);
void VideoAdsStarted(const std::string& adType, const std::string& placement, bool started);
// result "watched", "clicked" or "canceled".
void VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result);

}  // namespace Racer::AnalyticsEvents
