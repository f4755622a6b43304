/*
 * Neither link keeps state: advert calls pass straight to LumenAdsManager, while event arguments
 * are first rebuilt as LumenAnalytics' own list.
 */
#include "scenes/Merge/ServiceLinks.h"

#include <variant>

#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"

namespace Racer::Scenes {

bool AdsLink::IsRewardedAdReady() const {
    return LumenAdsManager::IsRewardedAdReady();
}

void AdsLink::ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess,
                             std::function<void()> onFail) {
    LumenAdsManager::ShowRewardedAd(placement, std::move(onSuccess), std::move(onFail));
}

void AnalyticsLink::SendEvent(const std::string& eventName, const AnalyticsArgs& args) {
    std::vector<LumenAnalytics::Arg> out;
    for (const auto& arg : args) {
        const auto& key = arg.first;
        // The visitor runs on whichever type the argument holds, so a type added to the variant
        // must also convert to an analytics value.
        std::visit([&](const auto& v) { out.push_back({key, Platform::Analytics::Value(v)}); }, arg.second);
    }
    LumenAnalytics::SendEvent(eventName, out);
}

}  // namespace Racer::Scenes
