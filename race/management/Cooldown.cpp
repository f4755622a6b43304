/*
 * Runs a countdown that blocks a button until it ends. The component's enabled flag doubles as the
 * running state: Begin sets it, Stop clears it, and Update ticks the counter until it reads true,
 * then calls Stop. CheckAdReady runs beside it and decides once a second whether the advert
 * sticker shows. PassTime saves the remaining seconds when the app loses focus and, on return,
 * restarts or ends the countdown from the saved values.
 */
#include "race/management/Cooldown.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "save/SavedValues.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/LumenAdsManager.h"

namespace Racer {

using Platform::PlayerPrefs;

void Cooldown::Awake() {
    SetEnabled(false);
    // Hidden by scale rather than by deactivating, since Begin refuses to run on an inactive
    // object.
    transform().localScale = {0, 0, 0};
}

void Cooldown::Begin(float seconds) {
    if (!gameObject().activeSelf()) return;
    counter = Utility::Scheduling::For(false, seconds);
    SetEnabled(true);
    transform().localScale = {1, 1, 1};
    if (adSticker) {
        adSticker->localScale = {0, 0, 0};
        Platform::Tweens::Complete(adSticker.get());
        Platform::Tweens::Scale(*adSticker, 1.0f, 0.2f).SetDelay(0.1f).SetEase(Platform::Ease::OutQuad);
    }
    checkAdReady.Stop();
    if (gameObject().activeInHierarchy()) checkAdReady = StartCoroutine(CheckAdReady());
    if (responder) responder->SetEnabled(true);
    if (sink) sink->SetEnabled(true);
}

void Cooldown::Stop() {
    counter = Utility::Scheduling::TimedBool(true);
    SetEnabled(false);
    if (responder) responder->SetEnabled(false);
    if (sink) sink->SetEnabled(false);
    Platform::Tweens::Complete(&transform());
    Platform::Tweens::Scale(transform(), 0.0f, 0.1f).SetDelay(0.1f).SetEase(Platform::Ease::OutQuad);
    checkAdReady.Stop();
}

Platform::Routine Cooldown::CheckAdReady() {
    auto show = [this](bool on) {
        stickerShown_ = on;
        if (adSticker) adSticker->gameObject().SetActive(on);
    };
    show(false);
    for (;;) {
        co_yield Platform::Wait::Seconds(1);
        show(LumenAdsManager::IsRewardedAdReady());
    }
}

void Cooldown::Update() {
    if (LumenAdsManager::paused()) return;
    counter.OnUpdate();
    if (counter) {
        Stop();
        return;
    }
    if (timer) timer->text = ConvertSecondsToHhMm(counter.left());
    if (stickerShown_ && adSticker) {
        // One pulse a second, between 0.95 and 1.05 of full size.
        const float s = 1 + std::sin(Platform::Time::time() * 6.2831f) / 20;
        adSticker->localScale = {s, s, s};
    }
}

std::string Cooldown::ConvertSecondsToHhMm(float seconds) {
    // The added second makes the display round up: 59 seconds left reads 01:00 and 0.4 reads
    // 00:01, so 00:00 is not shown while time remains. Minutes are not carried into hours.
    const float s = seconds + 1;
    const int minutes = static_cast<int>(std::floor(s / 60));
    const int secs = static_cast<int>(std::floor(std::fmod(s, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

float Cooldown::left() const {
    return enabled() && std::isfinite(counter.left()) ? std::max(counter.left(), 0.0f) : 0.0f;
}

void Cooldown::StopWithAds() {
    std::string placement = gameObject().name;
    // tolower needs a value in the unsigned char range; passing a negative char would be
    // undefined.
    std::transform(placement.begin(), placement.end(), placement.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    placement += "_unlock";
    Platform::Ref<Cooldown> self = this;
    LumenAdsManager::ShowRewardedAd(
        placement,
        [self] {
            if (!self) return;
            self->Stop();
            // Plays a tap on the button, after Stop has disabled the sink that covers it.
            if (TapButton* b = self->button.get()) {
                b->Press();
                b->Release(true);
            }
        },
        {}, this);
}

void Cooldown::PassTime(bool isFocused) {
    if (LumenAdsManager::paused()) return;
    if (!isFocused) {
        const float t = counter.left();
        // Running or not: a countdown that has run out or was stopped is saved as none.
        PlayerPrefs::SetFloat(cooldownKey, enabled() && std::isfinite(t) ? t : -1.0f);
        PlayerPrefs::Save();
        return;
    }
    SetEnabled(false);
    const std::int64_t now = Platform::Time::UtcNow();
    // Without a saved close time, the default of now makes the time away zero.
    const std::int64_t closed = SavedValues::GetInt(closeTimeKey, static_cast<int>(now));
    // Only the upper bound: a clock moved back makes the cooldown longer, but never longer than
    // a cooldown can be.
    const float away = static_cast<float>(std::min<std::int64_t>(now - closed, maxAway));
    const float saved = SavedValues::GetFloat(cooldownKey, counter.left());
    // With 50 saved, 20 seconds away leaves 30 and restarts the countdown, if maxCooldown allows
    // that much; 60 away gives -10 and stops it.
    const float remaining = std::min(saved - away, SavedValues::maxCooldown);
    if (std::isfinite(remaining) && remaining > 0)
        Begin(remaining);
    else
        Stop();
}

}  // namespace Racer
