/*
 * Acts as an advert SDK in which nothing happens by itself: requests are recorded in public
 * fields, and the test fires the initialised, loaded and load-failed events when it wants them.
 * Loaded marks a format ready and ShowAd clears it again, so each further advert needs another
 * delivery. Readiness is kept per format, whatever the unit.
 */
#pragma once
// An advert SDK whose events the test delivers itself, recording what the manager asks of it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/runtime/Time.h"

namespace AdsTesting {

class ScriptedAdSdk final : public Platform::Ads::AdSdk {
public:
    using Format = Platform::Ads::Format;

    struct Load {
        Format format;
        std::string unit;
        // Game time of the request, so a test can measure the gap between two loads.
        float time;
    };
    std::vector<Load> loads;
    std::vector<Format> shows;
    std::map<Format, bool> ready;
    int initializeCalls = 0;
    bool consent = false;
    std::string key, user;
    std::uint64_t lastImpression = 0;

    void SetIsAgeRestrictedUser(bool) override {}
    void SetSdkKey(const std::string& k) override { key = k; }
    void SetUserId(const std::string& id) override { user = id; }
    void SetHasUserConsent(bool value) override { consent = value; }
    bool hasUserConsent() const override { return consent; }
    void InitializeSdk() override { ++initializeCalls; }
    // True from the request onwards, even before the test delivers the event.
    bool isInitialized() const override { return initializeCalls > 0; }
    Platform::Ads::SdkConfiguration configuration() const override { return {"NZ"}; }
    void LoadAd(Format f, const std::string& unit) override { loads.push_back({f, unit, Platform::Time::time()}); }
    bool IsAdReady(Format f, const std::string&) const override {
        auto it = ready.find(f);
        return it != ready.end() && it->second;
    }
    std::uint64_t ShowAd(Format f, const std::string&) override {
        shows.push_back(f);
        ready[f] = false;
        // Impressions count from 1, and Info reports the latest.
        return ++lastImpression;
    }
    void ShowMediationDebugger() override {}

    // ---- what the test delivers
    void Initialized() { onSdkInitialized.Invoke({"NZ"}); }
    void Loaded(Format f, const std::string& unit) {
        // Set before the event, so a listener that asks IsAdReady at once gets true.
        ready[f] = true;
        events(f).loaded.Invoke(unit, {unit, "Scripted", 0, 0});
    }
    void LoadFailed(Format f, const std::string& unit) { events(f).loadFailed.Invoke(unit, {204, "No fill"}); }
    Platform::Ads::AdInfo Info(double revenue = 0) const { return {"unit", "Scripted", revenue, lastImpression}; }
};

}  // namespace AdsTesting
