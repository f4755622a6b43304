#pragma once
// Stands between the game and the advert SDK: keeps one rewarded and one interstitial advert
// loaded (reloading failures with a capped back-off), shows a rewarded advert when a feature
// asks and calls it back once, shows a periodic interstitial outside the moments that must not
// be interrupted, reports every step to analytics, and forwards each paid impression's revenue
// to the cloud analytics client and the publisher's revenue endpoint.
//
// One instance for as long as the game runs (on the persistent root "Main"); the public
// operations are static and work on it. Disabling the component switches adverts off: every
// rewarded request is then granted at once.
//
// Whatever the SDK delivers (repeated, late or reordered events), each advert calls at most
// one of its callbacks, once, and none after the object given as `caller` is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "services/Ad.h"
#include "services/RewardsUIBase.h"
#include "utility/scheduling/Singleton.h"
#include "utility/scheduling/TimedBool.h"

namespace Platform::Net {
class HttpPost;
}

namespace Racer {

class LumenAdsManager : public Utility::Singleton<LumenAdsManager> {
public:
    using Action = std::function<void()>;

    static constexpr const char* userId = "USER_ID";
    static constexpr const char* revenuePath = "/kv/revenue-v0.9.92c";
    static constexpr const char* revenueContentType = "application/x-www-form-urlencoded";
    static constexpr float maxRetryDelay = 64;
    // Unscaled seconds a rewarded advert closed without its reward waits for a reward that the
    // SDK delivers after the close, before it counts as cancelled.
    static constexpr float rewardGrace = 0.5f;

    // ---- settings (scene data, from the adverts asset)
    std::string sdkKey = "PLACEHOLDER_SDK_KEY";
    std::string rewardUnitId = "PLACEHOLDER_REWARDED_UNIT";
    std::string interstitialUnitId = "PLACEHOLDER_INTERSTITIAL_UNIT";
    float interstitialPeriod = 120;
    bool autoLoadRewardedAds = true;
    // "https://host[:port]"; empty: revenue is not posted.
    std::string revenueHost;

    // ---- state
    Platform::Ref<RewardsUIBase> rewardsUI;
    std::int32_t retryAttempt = 0;
    bool _ready = false;
    bool _paused = false;
    Utility::Scheduling::TimedBool shouldShowInterstitials;
    bool initialized = false;
    bool _initializedRewardedAds = false;
    bool _initializedInterstitialAds = false;
    std::optional<Ad> activeRewardedAd;
    std::optional<Ad> activeInterstitialAd;
    // A rewarded advert closed without its reward, within its grace.
    std::optional<Ad> closingRewardedAd;

    // Raised just before an advert is shown; the workshop wires it to put back a dragged
    // blueprint.
    Platform::Event<> onShowingAd;

    // ---- static operations
    static bool ready();
    static bool paused();
    static bool Active();
    static void SetActive(bool active);
    static bool IsRewardedAdReady();
    static bool IsInterstitialReady();
    // An advert has been shown and is not yet hidden or failed: it covers the screen.
    static bool showingAd();
    static void Pause();
    static void Resume();
    static void ResetInterstitialTimer();
    static void DeductInterstitialTimer(float t);
    // `caller`: the object whose callbacks these are; they are dropped once it is destroyed.
    static void ShowRewardedAd(const std::string& placement, Action onSuccess = {}, Action onFail = {},
                               const Platform::Object* caller = nullptr);
    // The callbacks are kept with the advert but never called.
    static void ShowInterstitialAd(const std::string& placement, Action onSuccess = {}, Action onFail = {});

    // Last known availability per format, for the current run; start false.
    static bool& rewardedAdAvailabilityState();
    static bool& interstitialAvailabilityState();

    // The delay before reloading after `attempt` consecutive failures: min(2^attempt, 64) s.
    static float RetryDelay(std::int32_t attempt);

    // Revenue posts started and not yet finished.
    int revenuePostsInFlight() const { return static_cast<int>(posts_.size()); }

    LumenAdsManager();
    ~LumenAdsManager() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Ads::AdSdk* sdk() const;
    void Unsubscribe();
    void OnSdkInitialized(const Platform::Ads::SdkConfiguration& config);
    void RegisterInterstitials();
    void RegisterRewarded();
    void LoadRewarded();
    void LoadInterstitial();
    void OnLoaded(Platform::Ads::Format format);
    void OnLoadFailed(Platform::Ads::Format format, const Platform::Ads::ErrorInfo& error);
    // The active advert of the format if the event is about it.
    Ad* Current(std::optional<Ad>& active, const Platform::Ads::AdInfo& info);
    // Makes `ad` the format's active advert and asks the SDK to show it.
    void Present(Platform::Ads::Format format, const char* adType, std::optional<Ad>& active, Ad ad,
                 const std::string& unitId);
    void OnRewardReceived(const Platform::Ads::AdInfo& info);
    void OnRewardedClicked(const Platform::Ads::AdInfo& info);
    void OnRewardedHidden(const Platform::Ads::AdInfo& info);
    void OnRewardedDisplayFailed(const Platform::Ads::AdInfo& info);
    void OnInterstitialClicked(const Platform::Ads::AdInfo& info);
    void OnInterstitialHidden(const Platform::Ads::AdInfo& info);
    void OnInterstitialDisplayFailed(const Platform::Ads::AdInfo& info);
    void OnRevenuePaid(const Platform::Ads::AdInfo& info);
    void SendAdEvent(const char* name, const char* adType, const std::string& placement, const char* result);
    void kvsnd(double value);
    void FindRewardsUI();
    // Runs a copy of the callback unless its caller is gone.
    static void RunCallback(const Ad& ad, Action action);
    // Listens to an SDK event until Unsubscribe.
    template <class E, class F>
    void Listen(E& event, F&& handler);
    void PollPosts();

    std::vector<std::function<void()>> unsubscribe_;
    Platform::Ads::AdSdk* subscribedTo_ = nullptr;
    std::uint64_t nextRequest_ = 1;
    std::vector<std::uint64_t> paidImpressions_;  // recent ones, so a repeated revenue event counts once
    double rewardsUILookup_ = -1;                 // scene load time of the last look-up
    double closingDeadline_ = 0;                  // unscaled time the closing advert's grace ends
    void EndGrace();
    std::vector<std::unique_ptr<Platform::Net::HttpPost>> posts_;
};

}  // namespace Racer
