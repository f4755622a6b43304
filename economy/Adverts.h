#pragma once
// What the economy needs of the ads manager: whether a rewarded advert is ready and showing
// one. The scene connects the world's gate to the ads manager; with nothing connected no
// advert is ever ready and a request fails at once, so every caller takes its fallback.
#include <functional>
#include <string>

namespace Racer {

struct Adverts {
    std::function<bool()> isRewardedAdReady;
    std::function<void(const std::string& placement, std::function<void()> onSuccess, std::function<void()> onFail)>
        showRewardedAd;

    // The current world's gate.
    static Adverts& Current();
    static bool IsRewardedAdReady();
    static void ShowRewardedAd(const std::string& placement, std::function<void()> onSuccess,
                               std::function<void()> onFail);
};

}  // namespace Racer
