/*
 * Passes the economy's advert requests on to WorkshopServices and answers a refused request
 * through the caller's onFail.
 */
#include "economy/Adverts.h"

#include "services/WorkshopServices.h"

namespace Racer::Adverts {

bool IsRewardedAdReady() {
    return WorkshopServices::AdReady();
}

void ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail) {
    // Copied first, because the original is moved away before the result is known.
    auto fail = onFail;
    if (!WorkshopServices::ShowAd(placement, std::move(onSuccess), std::move(onFail)) && fail) fail();
}

}  // namespace Racer::Adverts
