#pragma once
// The SDK that serves our own house adverts: loads take a set delay and fail at a set rate, a
// shown advert is a full-screen panel (title, picture, countdown ring) over everything else,
// closable once its countdown is over. A rewarded advert pays its reward when the countdown
// ends; tapping the advert's body reports a click; closing hides the panel. Each shown advert
// pays the set revenue.
//
// The SDK keeps its own clock in unscaled game time (a paused game, time scale 0, still plays
// adverts), advanced by a runner object that survives scene loads. Events are delivered from
// that runner's Update. With autoClose (headless runs) an advert closes by itself when its
// countdown ends, so scripted players and tests go through every placement.
//
// Random draws (the SDK's own generator, seeded by the settings), in this order: one per load
// request that starts a load (failure when below loadFailureRate), then one per show when
// displayFailureRate is above 0 (failure when below it).
//
// Faults: duplicateEvents delivers every advert event twice; lateEventDelay holds an advert's
// events back that many seconds (long enough to arrive after a scene load); reorderEvents holds
// an advert's events after its display until it closes and then delivers them newest first.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/runtime/Ref.h"

namespace Platform {
class GameObject;
class Behaviour;
}  // namespace Platform

namespace Platform::Ads {

class HouseAdSdk final : public AdSdk {
public:
    // Makes its runner object in the current world.
    explicit HouseAdSdk(HouseAdSettings settings);
    ~HouseAdSdk() override;
    HouseAdSdk(const HouseAdSdk&) = delete;
    HouseAdSdk& operator=(const HouseAdSdk&) = delete;

    void SetIsAgeRestrictedUser(bool value) override { ageRestricted_ = value; }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetUserId(const std::string& id) override { userId_ = id; }
    void SetHasUserConsent(bool value) override { consent_ = value; }
    bool hasUserConsent() const override { return consent_; }
    void InitializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    SdkConfiguration configuration() const override;

    void LoadAd(Format format, const std::string& unitId) override;
    bool IsAdReady(Format format, const std::string& unitId) const override;
    std::uint64_t ShowAd(Format format, const std::string& unitId) override;
    void ShowMediationDebugger() override;

    // ---- the advert on screen, for the panel, scripted players and tests
    bool showing() const { return current_.impression != 0; }
    std::uint64_t currentImpression() const { return current_.impression; }
    Format currentFormat() const { return current_.format; }
    float countdownLeft() const { return current_.left > 0 ? current_.left : 0; }
    bool canClose() const { return showing() && current_.left <= 0; }
    // The close button; false (nothing happens) before the countdown is over.
    bool Close();
    // A tap on the advert's body.
    void Click();
    // The panel's root while an advert is shown.
    GameObject* panel() const { return panel_.get(); }

    const HouseAdSettings& settings() const { return settings_; }
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    bool ageRestricted() const { return ageRestricted_; }
    int debuggerOpened() const { return debuggerOpened_; }
    // Events waiting to be delivered.
    std::size_t pendingEvents() const { return pending_.size(); }

    // One step of the SDK's clock: the countdown, then the events now due. The runner calls it
    // every frame with the unscaled frame time.
    void Advance(float seconds);
    // The panel's input and countdown ring; the runner calls it after Advance.
    void UpdatePanel();

private:
    struct Showing {
        std::uint64_t impression = 0;
        Format format = Format::Rewarded;
        std::string unitId;
        float left = 0;
        bool rewardPaid = false;
    };
    using Delivery = std::function<void()>;
    void Queue(float delay, Delivery deliver);
    // Events of the advert on screen, through the fault settings.
    void QueueAdEvents(std::vector<Delivery> events, bool mayHold = true);
    float Draw();
    AdInfo InfoFor(const Showing& s, double revenue = 0) const;
    void ShowPanel();
    void HidePanel();

    HouseAdSettings settings_;
    std::string sdkKey_, userId_;
    bool ageRestricted_ = true;
    bool consent_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    int debuggerOpened_ = 0;
    double clock_ = 0;
    std::uint32_t random_;
    std::uint64_t nextImpression_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::set<std::pair<int, std::string>> loaded_, loading_;
    Showing current_;
    std::vector<Delivery> held_;  // reorderEvents: events held until the advert closes
    std::map<std::pair<double, std::uint64_t>, Delivery> pending_;
    Ref<GameObject> runner_;
    Ref<GameObject> panel_;
    // The frame the panel opened in: a press seen in it began before the advert was there and
    // was meant for what lay beneath.
    long long panelFrame_ = -1;
};

}  // namespace Platform::Ads
