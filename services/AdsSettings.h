#pragma once
// The adverts asset ("Ads.json" in the asset folder): the SDK key and advert units
// (placeholders; a release sets its own), the revenue endpoint's host (empty: nothing is
// posted) and the house-advert SDK's settings.
//
//   { "sdkKey": "...", "rewardUnitId": "...", "interstitialUnitId": "...",
//     "interstitialPeriod": 120, "revenueHost": "", "houseAds": { ... } }
#include <string>

#include "platform/ads/HouseAdSettings.h"

namespace Racer {

struct AdsSettings {
    std::string sdkKey = "PLACEHOLDER_SDK_KEY";
    std::string rewardUnitId = "PLACEHOLDER_REWARDED_UNIT";
    std::string interstitialUnitId = "PLACEHOLDER_INTERSTITIAL_UNIT";
    float interstitialPeriod = 120;
    std::string revenueHost;
    Platform::Ads::HouseAdSettings houseAds;

    // Fields absent or unusable keep their defaults, with a log line.
    static AdsSettings Parse(const std::string& text);
    // From the asset folder; the defaults when the file cannot be read.
    static AdsSettings Load();
};

}  // namespace Racer
