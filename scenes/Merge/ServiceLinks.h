#pragma once
// The workshop's links to the services on the persistent root: the advert manager and the
// analytics starter, behind the small interfaces the workshop declares. Forwarding only.
#include "platform/runtime/Behaviour.h"
#include "services/WorkshopServices.h"

namespace Racer::Scenes {

class AdsLink : public Platform::Behaviour, public IRewardedAds {
public:
    bool IsRewardedAdReady() const override;
    void ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess,
                        std::function<void()> onFail) override;
};

class AnalyticsLink : public Platform::Behaviour, public IAnalytics {
public:
    void SendEvent(const std::string& eventName, const AnalyticsArgs& args) override;
};

}  // namespace Racer::Scenes
