#include "economy/Adverts.h"

#include "platform/runtime/World.h"

namespace Racer {

Adverts& Adverts::Current() {
    return Platform::World::Current().Get<Adverts>();
}

bool Adverts::IsRewardedAdReady() {
    const Adverts& a = Current();
    return a.isRewardedAdReady && a.isRewardedAdReady();
}

void Adverts::ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess,
                             std::function<void()> onFail) {
    const Adverts& a = Current();
    if (!a.showRewardedAd) {
        if (onFail) onFail();
        return;
    }
    a.showRewardedAd(placement, std::move(onSuccess), std::move(onFail));
}

}  // namespace Racer
