/*
 * Turns calls on the local analytics clients into rows of the EventStore each holds by reference,
 * so the store must outlive them. Recording only fills the store's buffer, and SendEventsBuffer
 * asks for it to be written without waiting. Calls that owe an answer record first, then hand a
 * closure to the poster, so the caller's callback runs when the poster runs it.
 */
#include "platform/analytics/LocalClients.h"

namespace Platform::Analytics {

// Keys never reach the store: only whether one was set.
void LocalAttributionClient::Init(const std::string& devKey, const std::string& appId) {
    appId_ = appId;
    store_.Record("attribution", "init", {{"app_id", appId}, {"dev_key_set", !devKey.empty()}});
}

// Writes no row of its own: the flag is seen only in the row Start records, so set it before
// Start.
void LocalAttributionClient::SetIsDebug(bool debug) {
    debug_ = debug;
}

void LocalAttributionClient::Start() {
    store_.Record("attribution", "start", {{"app_id", appId_}, {"debug", debug_}});
}

void LocalAppAnalyticsClient::Initialize(const AppAnalyticsConfig& config) {
    store_.Record("app", "initialize",
                  {{"api_key_set", !config.apiKey.empty()}, {"crash_reporting", config.crashReporting}});
}

void LocalAppAnalyticsClient::ReportEvent(const std::string& name, const Parameters& parameters) {
    store_.Record("app", name, parameters);
}

void LocalAppAnalyticsClient::SendEventsBuffer() {
    store_.Flush();
}

void LocalSocialClient::Init(std::function<void()> onInitialized) {
    store_.Record("social", "init", {});
    // The closure holds `this`, so the client must still exist when it runs. The flag is set
    // first, so the callback already sees IsInitialized() as true.
    post_([this, done = std::move(onInitialized)] {
        initialized_ = true;
        if (done) done();
    });
}

void LocalSocialClient::ActivateApp() {
    store_.Record("social", "activate_app", {});
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "Unknown";
}

void LocalCloudAnalyticsClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // The local platform has no dependencies to fetch.
    store_.Record("cloud", "check_dependencies", {});
    // Captures the callback alone, not the client. An empty callback is skipped, since calling it
    // would throw.
    post_([done = std::move(onDone)] {
        if (done) done(DependencyStatus::Available);
    });
}

void LocalCloudAnalyticsClient::LogEvent(const std::string& name, const Parameters& parameters) {
    store_.Record("cloud", name, parameters);
}

}  // namespace Platform::Analytics
