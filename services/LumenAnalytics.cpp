/*
 * Keeps the start-up flag and the connectivity status in state shared by the static functions and
 * by each instance, so callers need no object. The first Awake of a run sets the flag and starts
 * the clients. SendEvent filters and logs its pairs at any time, but passes them to the app client
 * only once that flag is set. The social client is activated at start-up and again when the
 * application resumes.
 */
#include "services/LumenAnalytics.h"

#include <algorithm>
#include <cctype>

#include "platform/analytics/Analytics.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Racer {
namespace {

// Per run (the world): whether the clients were started, and the last connectivity status.
struct AnalyticsState {
    bool initialized = false;
    int connection = 0;
};

// Null when no world is current; the getters then answer false and 0, and SetConnection drops the
// status.
AnalyticsState* State() {
    Platform::World* world = Platform::World::TryCurrent();
    return world ? &world->Get<AnalyticsState>() : nullptr;
}

}  // namespace

bool LumenAnalytics::initialized() {
    const AnalyticsState* s = State();
    return s && s->initialized;
}

int LumenAnalytics::connection() {
    const AnalyticsState* s = State();
    return s ? s->connection : 0;
}

void LumenAnalytics::SetConnection(int status) {
    if (AnalyticsState* s = State()) s->connection = status;
}

// "Red Hill" with 3 gives "red_hill_3". An empty string still counts as a name and gives "_3";
// only nullopt yields none.
std::optional<std::string> LumenAnalytics::LevelName(const std::optional<std::string>& stageName, int stageNumber) {
    if (!stageName) return std::nullopt;
    std::string name = *stageName;
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + "_" + std::to_string(stageNumber);
}

void LumenAnalytics::SendEvent(const std::string& eventName, const std::vector<Arg>& args) {
    Platform::Analytics::Parameters parameters;
    parameters.reserve(args.size());
    std::string joined;
    for (const Arg& a : args) {
        if (a.key.empty() || !a.value) continue;
        // Compares with the pairs kept so far, so level 3 followed by level 4 reports level 3. A
        // pair skipped for lack of a value does not reserve its key.
        if (std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.key == a.key; })) {
            Platform::Log::Warning("[LUMEN] event:" + eventName + " repeats the key " + a.key + "; keeping the first");
            continue;
        }
        if (!joined.empty()) joined += ",";
        joined += a.key + ":" + Platform::Analytics::ToText(*a.value);
        parameters.push_back({a.key, *a.value});
    }
    Platform::Log::Info("[LUMEN] event:" + eventName + " {" + joined + "}");
    if (!initialized()) return;  // before the clients started: logged only
    Platform::Analytics::Clients& clients = Platform::Analytics::Current();
    clients.app->ReportEvent(eventName, parameters);
    clients.app->SendEventsBuffer();
}

void LumenAnalytics::ActivateSocialClient() {
    Platform::Analytics::SocialClient& social = *Platform::Analytics::Current().social;
    // Before initialisation the activation is left to Init's callback, which looks the client up
    // afresh instead of holding this reference.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The client is per world, as is the callback's frame loop.
    social.Init([] { Platform::Analytics::Current().social->ActivateApp(); });
}

void LumenAnalytics::Awake() {
    AnalyticsState* s = State();
    if (!s || s->initialized) return;
    // Set before the clients start, so a later instance in the same run returns above and starts
    // nothing twice.
    s->initialized = true;
    Platform::Analytics::Clients& clients = Platform::Analytics::Current();
    clients.attribution->Init(attributionDevKey, Platform::Application::identifier());
    clients.attribution->SetIsDebug(true);
    clients.attribution->Start();
    clients.app->Initialize(appAnalyticsConfig);
    ActivateSocialClient();
}

void LumenAnalytics::OnApplicationPause(bool paused) {
    if (!paused) ActivateSocialClient();
}

void LumenAnalytics::OnApplicationQuit() {
    // The events of the last moments, written before the process ends.
    Platform::Analytics::Current().store->FlushAndWait();
}

}  // namespace Racer
