#pragma once
// The adverts asset ("Ads.json" in the asset folder): the SDK key and advert units
// (placeholders; a release sets its own), the revenue endpoint's host (empty: nothing is
// posted) and the house-advert SDK's settings.
//
//   { "sdkKey": "...", "rewardUnitId": "...", "interstitialUnitId": "...",
//     "interstitialPeriod": 120, "revenueHost": "", "houseAds": { ... } }
//
// Loading is strict: every field there and usable (a revenue host is https, or http to
// 127.0.0.1 for tests), nothing else; otherwise the problem is logged and the defaults below
// are used whole, adverts from the house SDK's defaults and no revenue posted.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/HouseAdSettings.h"

namespace Racer {

struct AdsSettings {
    std::string sdkKey = "PLACEHOLDER_SDK_KEY";
    std::string rewardUnitId = "PLACEHOLDER_REWARDED_UNIT";
    std::string interstitialUnitId = "PLACEHOLDER_INTERSTITIAL_UNIT";
    float interstitialPeriod = 120;
    std::string revenueHost;
    Platform::Ads::HouseAdSettings houseAds;

    static constexpr const char* asset = "Ads.json";

    // None, with the first problem, when the text does not fit.
    static std::optional<AdsSettings> Parse(std::string_view text, std::string& error);
    // From the asset folder; the defaults when the file cannot be used.
    static AdsSettings Load();
};

}  // namespace Racer
