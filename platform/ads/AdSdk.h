#pragma once
// The advert mediation SDK as the game sees it: operations the ads manager calls and the events
// the SDK delivers, per format. Every event is delivered on the main thread, from the frame loop.
//
// Each shown advert is one impression with its own id, carried by every event about it, so a
// listener can tell a late or repeated event of an earlier advert from one of the current one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Event.h"

namespace Platform {
class World;
}

namespace Platform::Ads {

enum class Format { Rewarded = 0, Interstitial = 1, Banner = 2, MRec = 3 };
const char* ToString(Format format);

// What the SDK knows of an advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;            // US dollars, for this impression
    std::uint64_t impression = 0;  // 0: no impression (a load event)
};

struct ErrorInfo {
    // The network had no advert to give: an everyday answer, not a fault.
    static constexpr int noFill = 204;
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    std::string countryCode;
};

// The events of one format.
struct FormatEvents {
    Event<const std::string&, const AdInfo&> loaded;
    Event<const std::string&, const ErrorInfo&> loadFailed;
    Event<const std::string&, const AdInfo&> displayed;
    Event<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
    Event<const std::string&, const AdInfo&> clicked;
    Event<const std::string&, const AdInfo&> hidden;
    Event<const std::string&, const AdInfo&> revenuePaid;
    // Rewarded adverts only.
    Event<const std::string&, const Reward&, const AdInfo&> rewardReceived;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    Event<const SdkConfiguration&> onSdkInitialized;
    FormatEvents rewarded, interstitial, banner, mrec;
    FormatEvents& events(Format format);

    virtual void SetIsAgeRestrictedUser(bool value) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetHasUserConsent(bool value) = 0;
    virtual bool hasUserConsent() const = 0;
    // Initialisation completes later with onSdkInitialized; asked again once initialised, the
    // SDK raises onSdkInitialized again, so a listener that came later is told too.
    virtual void InitializeSdk() = 0;
    virtual bool isInitialized() const = 0;
    virtual SdkConfiguration configuration() const = 0;

    // Loading completes later with loaded or loadFailed of the format.
    virtual void LoadAd(Format format, const std::string& unitId) = 0;
    virtual bool IsAdReady(Format format, const std::string& unitId) const = 0;
    // Shows the loaded advert; its events follow, displayFailed when it cannot be shown. Returns
    // the id of this impression, which those events carry.
    virtual std::uint64_t ShowAd(Format format, const std::string& unitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

// The current world's SDK. None until one is installed.
AdSdk* CurrentSdk();
// Installs the SDK of the current world, replacing (and destroying) an earlier one.
AdSdk& InstallSdk(std::unique_ptr<AdSdk> sdk);

// No one watches the screen (headless and offscreen runs): adverts that can close by themselves
// do so when their countdown ends. Per world; false until set.
bool Unattended();
void SetUnattended(bool unattended);

}  // namespace Platform::Ads
