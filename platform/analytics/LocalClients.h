#pragma once
// The analytics clients of a desktop build: each records what it is asked to do in the event
// store, under its own client name ("attribution", "app", "social", "cloud"). Nothing leaves
// the machine.
#include <functional>
#include <string>

#include "platform/analytics/AppAnalyticsClient.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/analytics/CloudAnalyticsClient.h"
#include "platform/analytics/EventStore.h"
#include "platform/analytics/SocialClient.h"

namespace Platform::Analytics {

class LocalAttributionClient final : public AttributionClient {
public:
    explicit LocalAttributionClient(EventStore& store) : store_(store) {}
    void Init(const std::string& devKey, const std::string& appId) override;
    void SetIsDebug(bool debug) override;
    void Start() override;

private:
    EventStore& store_;
    // Empty until Init, so a Start without it records an empty app id.
    std::string appId_;
    bool debug_ = false;
};

// Sending its buffer means asking the shared store to flush, which also stores what the other
// clients have recorded.
class LocalAppAnalyticsClient final : public AppAnalyticsClient {
public:
    explicit LocalAppAnalyticsClient(EventStore& store) : store_(store) {}
    void Initialize(const AppAnalyticsConfig& config) override;
    void ReportEvent(const std::string& name, const Parameters& parameters) override;
    void SendEventsBuffer() override;

private:
    EventStore& store_;
};

class LocalSocialClient final : public SocialClient {
public:
    explicit LocalSocialClient(EventStore& store) : store_(store) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;

private:
    EventStore& store_;
    // Turns true when the callback posted by Init runs, not when Init returns, and nothing sets it
    // back.
    bool initialized_ = false;
};

// Keeps no state; its dependency check reports Available on a later frame.
class LocalCloudAnalyticsClient final : public CloudAnalyticsClient {
public:
    explicit LocalCloudAnalyticsClient(EventStore& store) : store_(store) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;

private:
    EventStore& store_;
};

}  // namespace Platform::Analytics
