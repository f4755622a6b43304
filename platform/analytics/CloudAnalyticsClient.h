#pragma once
// The cloud app platform and its analytics client: a dependency check at launch, and events
// with named parameters (the advert revenue).
#include <functional>
#include <string>

#include "platform/analytics/Parameter.h"

namespace Platform::Analytics {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

class CloudAnalyticsClient {
public:
    virtual ~CloudAnalyticsClient() = default;
    // Completes later (on the main thread) with the status of the platform's dependencies.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace Platform::Analytics
