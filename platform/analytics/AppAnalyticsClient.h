#pragma once
// The app analytics client: receives the game's events with their parameters, buffered until
// it is asked to send them.
#include <string>

#include "platform/analytics/Parameter.h"

namespace Platform::Analytics {

struct AppAnalyticsConfig {
    std::string apiKey;
    bool crashReporting = false;
};

class AppAnalyticsClient {
public:
    virtual ~AppAnalyticsClient() = default;
    virtual void Initialize(const AppAnalyticsConfig& config) = 0;
    virtual void ReportEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SendEventsBuffer() = 0;
};

}  // namespace Platform::Analytics
