#pragma once
// The economy's way to rewarded adverts: through the workshop's linked advert manager. With no
// manager linked no advert is ever ready and a request fails at once, so callers take their
// fallback.
#include <functional>
#include <string>

namespace Racer::Adverts {

bool IsRewardedAdReady();
void ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail);

}  // namespace Racer::Adverts
