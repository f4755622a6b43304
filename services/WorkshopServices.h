#pragma once
// What the workshop needs of services built elsewhere: rewarded adverts, analytics events and
// the saving of the workshop state. The scene links the real ones into the world's
// WorkshopServices; tests link fakes. Without a link, adverts are never ready, events go
// nowhere and nothing is saved.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Link.h"
#include "platform/runtime/World.h"

namespace Racer {

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsRewardedAdReady() const = 0;
    // With no advert ready neither callback runs.
    virtual void ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess,
                                std::function<void()> onFail) = 0;
};

using AnalyticsArgs = std::vector<std::pair<std::string, std::variant<std::int32_t, std::string>>>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendEvent(const std::string& eventName, const AnalyticsArgs& args) = 0;
};

class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void SaveData() = 0;
};

struct WorkshopServices {
    Platform::Link<IRewardedAds> ads;
    Platform::Link<IAnalytics> analytics;

    static WorkshopServices& Current() { return Platform::World::Current().Get<WorkshopServices>(); }
    static bool AdReady() {
        auto* a = Current().ads.get();
        return a && a->IsRewardedAdReady();
    }
    // False (and nothing runs) when no advert manager is linked.
    static bool ShowAd(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail) {
        auto* a = Current().ads.get();
        if (!a) return false;
        a->ShowRewardedAd(placement, std::move(onSuccess), std::move(onFail));
        return true;
    }
    static void Send(const std::string& eventName, const AnalyticsArgs& args) {
        if (auto* a = Current().analytics.get()) a->SendEvent(eventName, args);
    }
};

}  // namespace Racer
