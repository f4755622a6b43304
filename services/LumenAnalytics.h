#pragma once
// The game's analytics: starts the attribution, app and social clients once per run (by the
// first instance created) and sends every game event through SendEvent, which logs it and
// reports it to the app analytics client. SendEvent needs no instance; events sent before the
// clients were started are only logged.
//
//   LumenAnalytics::SendEvent("income_upgrade", {{"level", 3}});
//   // [LUMEN] event:income_upgrade {level:3}
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AppAnalyticsClient.h"
#include "platform/analytics/Parameter.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class LumenAnalytics : public Platform::Behaviour {
public:
    // A pair of an event; one with an empty key or no value is left out.
    struct Arg {
        std::string key;
        std::optional<Platform::Analytics::Value> value;
    };

    // ---- settings (scene data; placeholders, real keys are a release setting)
    std::string attributionDevKey = "PLACEHOLDER_ATTRIBUTION_DEV_KEY";
    Platform::Analytics::AppAnalyticsConfig appAnalyticsConfig{"PLACEHOLDER_APP_ANALYTICS_KEY", false};

    // The clients have been started in this run.
    static bool initialized();

    static void SendEvent(const std::string& eventName, const std::vector<Arg>& args);
    // Reports an app activation to the social client, initialising it first when needed.
    static void ActivateSocialClient();

    // ---- common values
    // "stage name" 2 -> "stage_name_2"; none when the stage has no name.
    static std::optional<std::string> LevelName(const std::optional<std::string>& stageName, int stageNumber);
    static int LevelLoop(int level) { return level / 100 + 1; }
    static int Continue(bool retryUsed) { return retryUsed ? 1 : 0; }
    // "connection": 1 when the connectivity check reached its address, else 0. The
    // connectivity checker sets it as its status changes; 0 until then.
    static int connection();
    static void SetConnection(int status);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Racer
