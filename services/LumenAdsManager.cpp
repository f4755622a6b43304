#include "services/LumenAdsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ads/HouseAdSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/net/HttpPost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "services/AdsSettings.h"
#include "services/AnalyticsEvents.h"
#include "services/Consent.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialogs.h"
#include "utility/scheduling/Task.h"

namespace Racer {

using Platform::Ads::AdInfo;
using Platform::Ads::ErrorInfo;
using Platform::Ads::Format;
using Utility::Scheduling::For;

namespace {

constexpr const char* kRewarded = "rewarded";
constexpr const char* kInterstitial = "interstitial";
// How many impression numbers OnRevenuePaid remembers for spotting repeats.
constexpr std::size_t kPaidImpressionsKept = 64;

// The last known availability of each format, for the run (the world).
struct Availability {
    // Both flags are set by a successful load and cleared by a show request that finds no advert
    // ready.
    bool rewarded = false;
    bool interstitial = false;
};

// Checks exists() first, so the queries built on it never call instance() when there is no
// manager.
LumenAdsManager* Existing() {
    return LumenAdsManager::exists() ? LumenAdsManager::instance() : nullptr;
}

// Gives the shortest text that reads back as the same double, with a point as separator whatever
// the locale: 0.0125 becomes "0.0125". That takes at most 24 characters, so the buffer cannot
// overflow. to_chars writes no terminator, hence the length from r.ptr.
std::string NumberText(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Whether an advert of the format can be shown now. While the format's last known
// availability is true, each request reports the current one and remembers it.
bool Available(const char* adType, const std::string& placement, bool available, bool& state) {
    if (state) {
        AnalyticsEvents::VideoAdsAvailable(adType, placement, available);
        state = available;
    }
    return available;
}

Ad Request(const std::string& placement, LumenAdsManager::Action onSuccess, LumenAdsManager::Action onFail) {
    Ad ad;
    ad.placement = placement;
    ad.onSuccess = std::move(onSuccess);
    ad.onFail = std::move(onFail);
    return ad;
}

}  // namespace

// Returns a reference into the world's state, so assigning to the result stores the flag.
bool& LumenAdsManager::rewardedAdAvailabilityState() {
    return Platform::World::Current().Get<Availability>().rewarded;
}

bool& LumenAdsManager::interstitialAvailabilityState() {
    return Platform::World::Current().Get<Availability>().interstitial;
}

// Doubles with each attempt up to maxRetryDelay: before the cap, attempt 1 gives 2 s, attempt 3
// gives 8 s and attempt 5 gives 32 s. Attempt 6 and later go straight to the cap, and a negative
// attempt counts as 0, which gives 1 s.
float LumenAdsManager::RetryDelay(std::int32_t attempt) {
    if (attempt >= 6) return maxRetryDelay;
    return std::min(maxRetryDelay, std::ldexp(1.0f, std::max(attempt, 0)));
}

// ---- static operations

bool LumenAdsManager::ready() {
    const LumenAdsManager* m = Existing();
    return m && m->_ready;
}

bool LumenAdsManager::paused() {
    const LumenAdsManager* m = Existing();
    return m && m->_paused;
}

bool LumenAdsManager::Active() {
    const LumenAdsManager* m = instance();
    return m && m->enabled();
}

void LumenAdsManager::SetActive(bool active) {
    if (LumenAdsManager* m = instance()) m->SetEnabled(active);
}

bool LumenAdsManager::IsRewardedAdReady() {
    const LumenAdsManager* m = Existing();
    const Platform::Ads::AdSdk* sdk = Platform::Ads::CurrentSdk();
    return m && m->_ready && sdk && sdk->IsAdReady(Format::Rewarded, m->rewardUnitId);
}

bool LumenAdsManager::IsInterstitialReady() {
    const LumenAdsManager* m = Existing();
    const Platform::Ads::AdSdk* sdk = Platform::Ads::CurrentSdk();
    return m && m->_ready && sdk && sdk->IsAdReady(Format::Interstitial, m->interstitialUnitId);
}

bool LumenAdsManager::showingAd() {
    const LumenAdsManager* m = Existing();
    // True from Present until the advert closes or fails to display. A closed advert still waiting
    // for a late reward does not count.
    return m && (m->activeRewardedAd || m->activeInterstitialAd);
}

void LumenAdsManager::Pause() {
    // A flag and not a counter, so one Resume undoes several Pauses. It holds back interstitials
    // only; ShowRewardedAd does not look at it.
    if (LumenAdsManager* m = instance()) m->_paused = true;
}

void LumenAdsManager::Resume() {
    if (LumenAdsManager* m = instance()) m->_paused = false;
}

void LumenAdsManager::ResetInterstitialTimer() {
    if (LumenAdsManager* m = instance()) m->shouldShowInterstitials = For(false, m->interstitialPeriod);
}

void LumenAdsManager::DeductInterstitialTimer(float t) {
    // Starts the timer again with what was left less t: 30 s left and t = 10 leave 20 s.
    if (LumenAdsManager* m = instance()) m->shouldShowInterstitials = For(false, m->shouldShowInterstitials.left() - t);
}

void LumenAdsManager::ShowRewardedAd(const std::string& placement, Action onSuccess, Action onFail,
                                     const Platform::Object* caller) {
    LumenAdsManager* m = instance();
    // Adverts switched off: every reward is granted free.
    if (!m || !m->enabled()) {
        if (onSuccess) onSuccess();
        return;
    }
    // With nothing to show neither callback runs; callers offer adverts only while one is ready.
    if (!Available(kRewarded, placement, IsRewardedAdReady(), rewardedAdAvailabilityState())) return;
    Ad ad = Request(placement, std::move(onSuccess), std::move(onFail));
    if (caller) ad.caller = caller->token();
    m->Present(Format::Rewarded, kRewarded, m->activeRewardedAd, std::move(ad), m->rewardUnitId);
}

void LumenAdsManager::ShowInterstitialAd(const std::string& placement, Action onSuccess, Action onFail) {
    LumenAdsManager* m = instance();
    // A brand-new player meets no interstitial before the first race is over.
    if (!Tutorial::Passed(Tutorial::Chapter::Racing) || !m || !m->enabled() || m->_paused) return;
    if (!Available(kInterstitial, placement, IsInterstitialReady(), interstitialAvailabilityState())) return;
    m->Present(Format::Interstitial, kInterstitial, m->activeInterstitialAd,
               Request(placement, std::move(onSuccess), std::move(onFail)), m->interstitialUnitId);
}

// Common path of both formats. The slot is filled and the timer paused before listeners are told
// and the SDK is called, so both already see the advert as showing.
void LumenAdsManager::Present(Format format, const char* adType, std::optional<Ad>& active, Ad ad,
                              const std::string& unitId) {
    ad.request = nextRequest_++;
    // Copied because the next line moves the advert into the slot.
    const std::string placement = ad.placement;
    active = std::move(ad);
    AnalyticsEvents::VideoAdsStarted(adType, placement, true);
    Pause();
    onShowingAd.Invoke();
    // A display that fails at once is reported before ShowAd returns and has cleared the slot.
    const std::uint64_t impression = sdk()->ShowAd(format, unitId);
    // From here on Current matches the SDK's events to the slot by this number.
    if (active) active->impression = impression;
}

// ---- lifecycle

LumenAdsManager::LumenAdsManager() = default;
LumenAdsManager::~LumenAdsManager() = default;

Platform::Ads::AdSdk* LumenAdsManager::sdk() const {
    return Platform::Ads::CurrentSdk();
}

// Adds a handler and keeps a matching remover. The remover holds the event by reference, so it may
// run only while the SDK that owns the event exists; Unsubscribe checks that.
template <class E, class F>
void LumenAdsManager::Listen(E& event, F&& handler) {
    const int id = event.AddListener(std::forward<F>(handler));
    unsubscribe_.push_back([&event, id] { event.RemoveListener(id); });
}

void LumenAdsManager::Unsubscribe() {
    // Only while the SDK we listened to is still the world's.
    if (subscribedTo_ && subscribedTo_ == Platform::Ads::CurrentSdk())
        for (auto& remove : unsubscribe_) remove();
    // Cleared even when not run: removers of a replaced SDK refer to events that may no longer
    // exist.
    unsubscribe_.clear();
    subscribedTo_ = nullptr;
}

void LumenAdsManager::Awake() {
    Singleton<LumenAdsManager>::Awake();
    if (destroyPending() || !enabled()) return;  // a second instance, or adverts off

    Platform::Ads::AdSdk* s = sdk();
    // With no SDK installed the built-in house adverts take its place, so the lines below always
    // have one to work with.
    if (!s) s = &Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(AdsSettings::Load().houseAds));
    // A re-created manager must never receive events twice.
    Unsubscribe();
    subscribedTo_ = s;
    // Subscribed before InitializeSdk is called, so that the event cannot be missed.
    Listen(s->onSdkInitialized, [this](const Platform::Ads::SdkConfiguration& c) { OnSdkInitialized(c); });
    s->SetIsAgeRestrictedUser(false);
    s->SetSdkKey(sdkKey);
    s->SetUserId(userId);
    // Passed on only if there is an answer; HasConsent alone would report a player who was never
    // asked as refusing.
    if (Consent::ConsentRecorded()) s->SetHasUserConsent(Consent::HasConsent());
    s->InitializeSdk();

    // The result is only logged; nothing in the advert flow waits for it.
    Platform::Analytics::Current().cloud->CheckAndFixDependenciesAsync([](Platform::Analytics::DependencyStatus st) {
        if (st == Platform::Analytics::DependencyStatus::Available)
            Platform::Log::Info("[LUMEN] Cloud app platform ready");
        else
            Platform::Log::Error(std::string("[LUMEN] Cloud app platform dependencies unavailable: ") +
                                 Platform::Analytics::ToString(st));
    });

    _ready = false;
    _paused = false;
    _initializedRewardedAds = _initializedInterstitialAds = false;
    // Does not come due by itself; RegisterInterstitials starts the first real period.
    shouldShowInterstitials = Utility::Scheduling::TimedBool(false);
    retryAttempt = 0;
}

void LumenAdsManager::OnDestroy() {
    // The handlers capture this manager, so they must be gone from the SDK before it is.
    Unsubscribe();
}

void LumenAdsManager::OnSdkInitialized(const Platform::Ads::SdkConfiguration&) {
    // A repeated event would otherwise register the handlers a second time.
    if (initialized) return;
    initialized = true;
    Platform::Ads::AdSdk* s = sdk();
    if (!s) return;
    if (!_initializedInterstitialAds) RegisterInterstitials();
    if (!_initializedRewardedAds) RegisterRewarded();
    // Set last, so IsRewardedAdReady is still false while the formats register; the rewards panel
    // is then told by the loaded event.
    _ready = true;
}

void LumenAdsManager::RegisterInterstitials() {
    Platform::Ads::FormatEvents& e = sdk()->interstitial;
    // Load events are filtered by unit id, as no advert is on screen to match; the display events
    // below are matched by impression number.
    Listen(e.loaded, [this](const std::string& unit, const AdInfo&) {
        if (unit == interstitialUnitId) OnLoaded(Format::Interstitial);
    });
    Listen(e.loadFailed, [this](const std::string& unit, const ErrorInfo& error) {
        if (unit == interstitialUnitId) OnLoadFailed(Format::Interstitial, error);
    });
    Listen(e.displayed, [](const std::string&, const AdInfo&) {});
    Listen(e.clicked, [this](const std::string&, const AdInfo& info) { OnInterstitialClicked(info); });
    Listen(e.hidden, [this](const std::string&, const AdInfo& info) { OnInterstitialHidden(info); });
    Listen(e.displayFailed,
           [this](const std::string&, const ErrorInfo&, const AdInfo& info) { OnInterstitialDisplayFailed(info); });
    _initializedInterstitialAds = true;
    // The first periodic interstitial comes a full period after initialisation, not at once.
    shouldShowInterstitials = For(false, interstitialPeriod);
    LoadInterstitial();
}

void LumenAdsManager::RegisterRewarded() {
    Platform::Ads::AdSdk* s = sdk();
    Platform::Ads::FormatEvents& e = s->rewarded;
    Listen(e.loaded, [this](const std::string& unit, const AdInfo&) {
        if (unit == rewardUnitId) OnLoaded(Format::Rewarded);
    });
    Listen(e.loadFailed, [this](const std::string& unit, const ErrorInfo& error) {
        if (unit == rewardUnitId) OnLoadFailed(Format::Rewarded, error);
    });
    Listen(e.displayed, [](const std::string&, const AdInfo&) {});
    Listen(e.clicked, [this](const std::string&, const AdInfo& info) { OnRewardedClicked(info); });
    Listen(e.hidden, [this](const std::string&, const AdInfo& info) { OnRewardedHidden(info); });
    Listen(e.displayFailed,
           [this](const std::string&, const ErrorInfo&, const AdInfo& info) { OnRewardedDisplayFailed(info); });
    Listen(e.rewardReceived,
           [this](const std::string&, const Platform::Ads::Reward&, const AdInfo& info) { OnRewardReceived(info); });
    // Covers the interstitials too, so RegisterInterstitials must not listen for revenue as well:
    // payments without an impression number would be counted twice.
    for (Platform::Ads::FormatEvents* f : {&s->interstitial, &s->rewarded, &s->banner, &s->mrec})
        Listen(f->revenuePaid, [this](const std::string&, const AdInfo& info) { OnRevenuePaid(info); });
    _initializedRewardedAds = true;
    // Looked up before loading starts, so that OnLoaded has a panel to tell.
    FindRewardsUI();
    if (autoLoadRewardedAds) LoadRewarded();
}

void LumenAdsManager::Update() {
    PollPosts();
    if (closingRewardedAd && Platform::Time::unscaledTime() >= closingDeadline_) EndGrace();
    if (_paused) return;
    // A dialog, a page or a tutorial step is open: the player is deciding something. A due
    // interstitial waits until it is closed.
    if (!Dialogs::AnyOpen() && shouldShowInterstitials.OnUpdate()) {
        ShowInterstitialAd("periodic_interstitial", nullptr, nullptr);
        // Shown or not, the next attempt is a full period later.
        ResetInterstitialTimer();
    }
    // Missing after a scene load: look in the new scene, once per load.
    if (!rewardsUI && rewardsUILookup_ != Platform::World::Current().time().sceneLoadTime) FindRewardsUI();
}

void LumenAdsManager::FindRewardsUI() {
    // Noted before the search, so a scene without a panel is searched once and not on every frame.
    rewardsUILookup_ = Platform::World::Current().time().sceneLoadTime;
    rewardsUI = Platform::FindObjectOfType<RewardsUIBase>();
    // A panel of a scene loaded after the advert missed its load (the workshop coming back from
    // a race): it hears of it now, or its offers, and the tutorial step waiting on them, would
    // wait for the next advert to be shown and another to load.
    if (RewardsUIBase* ui = rewardsUI.get(); ui && IsRewardedAdReady()) ui->Init();
}

// ---- loading and back-off

void LumenAdsManager::LoadRewarded() {
    if (Platform::Ads::AdSdk* s = sdk()) s->LoadAd(Format::Rewarded, rewardUnitId);
}

void LumenAdsManager::LoadInterstitial() {
    if (Platform::Ads::AdSdk* s = sdk()) s->LoadAd(Format::Interstitial, interstitialUnitId);
}

void LumenAdsManager::OnLoaded(Format format) {
    // Both formats share this counter, so a load of either one puts the back-off of both back to
    // the start.
    retryAttempt = 0;
    if (format == Format::Rewarded) {
        rewardedAdAvailabilityState() = true;
        if (RewardsUIBase* ui = rewardsUI.get()) ui->Init();
    } else {
        interstitialAvailabilityState() = true;
    }
}

void LumenAdsManager::OnLoadFailed(Format format, const ErrorInfo& error) {
    // An empty network is the usual answer (always so for the placeholder units before any real
    // network is configured): kept out of the console, still heard by listeners.
    Platform::Log::Write(error.code == ErrorInfo::noFill ? Platform::Log::Level::Debug : Platform::Log::Level::Error,
                         "[LUMEN] " + error.message, this);
    retryAttempt += 1;
    const float delay = RetryDelay(retryAttempt);
    Utility::Scheduling::Schedule(this, [this, format] {
        if (format == Format::Rewarded)
            LoadRewarded();
        else
            LoadInterstitial();
    }).After(delay);
    if (format == Format::Interstitial) Resume();
}

// ---- advert events

Ad* LumenAdsManager::Current(std::optional<Ad>& active, const AdInfo& info) {
    // An event of an earlier advert (late or repeated) is not about the one on screen.
    if (!active || active->impression != info.impression) return nullptr;
    // Points into the slot, so it is valid only until the slot is reset or refilled.
    return &*active;
}

// The action is taken by value, so it stays alive even if the callback empties or refills the slot
// it came from.
void LumenAdsManager::RunCallback(const Ad& ad, Action action) {
    if (!action) return;
    if (ad.callerGone()) {
        Platform::Log::Info("[LUMEN] advert " + ad.placement + " finished after its caller was destroyed");
        return;
    }
    action();
}

// Maps an event name to its typed call; another name sends nothing. For "video_ads_started" only
// the result "start" means true, so "cancel" is sent as started = false.
void LumenAdsManager::SendAdEvent(const char* name, const char* adType, const std::string& placement,
                                  const char* result) {
    const std::string n = name;
    if (n == "video_ads_watch")
        AnalyticsEvents::VideoAdsWatch(adType, placement, result);
    else if (n == "video_ads_started")
        AnalyticsEvents::VideoAdsStarted(adType, placement, std::string(result) == "start");
}

// Looks for the advert first on screen and then among the closed ones in their grace period.
// Either way the reward also restarts the interstitial period, so no periodic advert follows right
// behind it.
void LumenAdsManager::OnRewardReceived(const AdInfo& info) {
    Ad* ad = Current(activeRewardedAd, info);
    if (!ad && (ad = Current(closingRewardedAd, info))) {
        // The reward came after the close: the player did watch to the end.
        Ad late = std::move(*ad);
        // Emptied before the callback, so that EndGrace cannot report the same advert as canceled
        // afterwards.
        closingRewardedAd.reset();
        SendAdEvent("video_ads_watch", kRewarded, late.placement, "watched");
        shouldShowInterstitials = For(false, interstitialPeriod);
        RunCallback(late, late.onSuccess);
        return;
    }
    if (!ad || ad->rewarded) return;  // one reward per advert, whatever the SDK repeats
    // Marked before the callback runs, so a repeat of the event finds it set. It also tells
    // OnRewardedHidden that no grace period is needed.
    ad->rewarded = true;
    if (!ad->clicked) SendAdEvent("video_ads_watch", kRewarded, ad->placement, "watched");
    shouldShowInterstitials = For(false, interstitialPeriod);
    RunCallback(*ad, ad->onSuccess);
}

void LumenAdsManager::OnRewardedClicked(const AdInfo& info) {
    Ad* ad = Current(activeRewardedAd, info);
    // A click before the reward is not reported.
    if (!ad || !ad->rewarded || ad->clicked) return;
    // Comes after the "watched" sent with the reward, so a rewarded advert can report both
    // results.
    SendAdEvent("video_ads_watch", kRewarded, ad->placement, "clicked");
    ad->clicked = true;
}

void LumenAdsManager::OnRewardedHidden(const AdInfo& info) {
    Ad* current = Current(activeRewardedAd, info);
    if (!current) return;
    // Closed: the advert is over, so nothing later about it may call back.
    const Ad ad = std::move(*current);
    // Emptied first, so showingAd() is already false and a repeated hidden event finds nothing to
    // match.
    activeRewardedAd.reset();
    ResetInterstitialTimer();
    Resume();
    LoadRewarded();
    if (ad.rewarded) return;
    // Some SDKs deliver the reward just after the close; it gets a moment before the advert
    // counts as cancelled. A closing advert not yet settled settles now.
    EndGrace();
    // If the close comes at time 50, the reward may still arrive until 50 + rewardGrace; the first
    // Update at or after that calls EndGrace. The next advert is already loading meanwhile.
    closingRewardedAd = ad;
    closingDeadline_ = Platform::Time::unscaledTime() + rewardGrace;
}

// Settles a closed advert whose reward never came. The slot is emptied before the callback, so
// onFail runs at most once even if the callback leads back here.
void LumenAdsManager::EndGrace() {
    if (!closingRewardedAd) return;
    const Ad ad = std::move(*closingRewardedAd);
    closingRewardedAd.reset();
    SendAdEvent("video_ads_watch", kRewarded, ad.placement, "canceled");
    RunCallback(ad, ad.onFail);
}

void LumenAdsManager::OnRewardedDisplayFailed(const AdInfo& info) {
    Ad* current = Current(activeRewardedAd, info);
    if (!current) return;
    const Ad ad = std::move(*current);
    activeRewardedAd.reset();
    // Follows the started = true that Present sent, and corrects it to false. Unlike a close, a
    // display failure resumes the interstitial timer without restarting its period.
    SendAdEvent("video_ads_started", kRewarded, ad.placement, "cancel");
    Resume();
    LoadRewarded();
    // Had the reward come already, its success was the callback.
    if (!ad.rewarded) RunCallback(ad, ad.onFail);
}

void LumenAdsManager::OnInterstitialClicked(const AdInfo& info) {
    Ad* ad = Current(activeInterstitialAd, info);
    // Only the first click is reported. Unlike with rewarded adverts, it counts at any moment
    // while the advert is up.
    if (!ad || ad->clicked) return;
    SendAdEvent("video_ads_watch", kInterstitial, ad->placement, "clicked");
    ad->clicked = true;
}

void LumenAdsManager::OnInterstitialHidden(const AdInfo& info) {
    Ad* current = Current(activeInterstitialAd, info);
    if (!current) return;
    const Ad ad = std::move(*current);
    activeInterstitialAd.reset();
    // A click has already reported the result, so an interstitial sends either "clicked" or
    // "watched", not both.
    if (!ad.clicked) SendAdEvent("video_ads_watch", kInterstitial, ad.placement, "watched");
    ResetInterstitialTimer();
    Resume();
    LoadInterstitial();
}

void LumenAdsManager::OnInterstitialDisplayFailed(const AdInfo& info) {
    Ad* current = Current(activeInterstitialAd, info);
    if (!current) return;
    const Ad ad = std::move(*current);
    activeInterstitialAd.reset();
    // Corrects the started = true sent by Present, as for rewarded adverts.
    SendAdEvent("video_ads_started", kInterstitial, ad.placement, "cancel");
    Resume();
    LoadInterstitial();
}

// ---- revenue

void LumenAdsManager::OnRevenuePaid(const AdInfo& info) {
    const double revenue = info.revenue;
    // Written as a negation because every comparison with NaN is false: `revenue < 0` would let
    // NaN through. Zero passes and is logged.
    if (!(revenue >= 0)) return;  // negative (or not a number): ignored
    // Number 0 cannot identify an impression, so such events skip the repeat check and each one
    // counts.
    if (info.impression != 0) {
        if (std::find(paidImpressions_.begin(), paidImpressions_.end(), info.impression) != paidImpressions_.end())
            return;  // a repeated event of an impression already counted
        paidImpressions_.push_back(info.impression);
        // The 65th number pushes out the oldest, which keeps the list short; a repeat is
        // recognised only while its number is among the last 64.
        if (paidImpressions_.size() > kPaidImpressionsKept) paidImpressions_.erase(paidImpressions_.begin());
    }
    const Platform::Ads::AdSdk* s = sdk();
    Platform::Analytics::Current().cloud->LogEvent("purchase",
                                                   {{"adUnitIdentifier", info.adUnitIdentifier},
                                                    {"currency", std::string("USD")},
                                                    {"networkName", info.networkName},
                                                    {"value", revenue},
                                                    {"location", s ? s->configuration().countryCode : std::string()}});
    kvsnd(revenue);
}

void LumenAdsManager::kvsnd(double value) {
    // An empty host switches the posts off.
    if (revenueHost.empty()) return;
    // Nothing leaves the device without the user's consent.
    if (!Consent::HasConsent()) return;
    // The body is the bare number as text. The list owns the request while it is under way, and
    // PollPosts removes it once it is done.
    posts_.push_back(
        std::make_unique<Platform::Net::HttpPost>(revenueHost, revenuePath, revenueContentType, NumberText(value)));
}

void LumenAdsManager::PollPosts() {
    // Fire and forget: the response is not read and a failed post is not sent again.
    std::erase_if(posts_, [](const std::unique_ptr<Platform::Net::HttpPost>& p) { return p->done(); });
}

}  // namespace Racer
