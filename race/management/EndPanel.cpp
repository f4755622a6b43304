/*
 * Stages the end-of-race panel. Show activates the object, fades the texts in, staggers the
 * buttons by result and starts a routine that refreshes the advert buttons once a second; Hide
 * blanks the texts, stops that routine and deactivates the object. The numeric SetSubtitle
 * replaces a running count-up with a new one, which rewrites the subtitle each frame and keeps
 * countUpLeft_ current for CountUpLeft.
 */
#include "race/management/EndPanel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "economy/Wallet.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"
#include "services/LumenAdsManager.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace {
std::string Plain(float v) {
    std::ostringstream out;
    // Stream formatting drops trailing zeros: 2.5 prints as 2.5, where std::to_string gives
    // 2.500000.
    out << v;
    return out.str();
}
}  // namespace

void EndPanel::Show(const std::string& t, const std::string& s, bool won, bool retryUsed) {
    gameObject().SetActive(true);
    if (title) title->text = t;
    if (subtitle) subtitle->text = s;
    if (luckyWheel) {
        luckyWheel->gameObject().SetActive(won);
        luckyWheel->transform().localScale = {0, 0, 0};
    }
    if (title) Platform::Tweens::Fade(*title, 1, 0.25f);
    if (subtitle) Platform::Tweens::Fade(*subtitle, 1, 0.25f).SetDelay(0.5f);
    if (overlay) Platform::Tweens::Fade(*overlay, 0.35f, 0.67f);
    const bool ready = LumenAdsManager::IsRewardedAdReady();
    // An advert button is shown even when no advert is ready, but disabled; CheckAdsReady releases
    // it once one is.
    auto offer = [ready](TapButton* b, float delay) {
        if (!b) return;
        b->Show(delay);
        b->SetState(ready ? TapButton::State::Released : TapButton::State::Disabled);
    };
    float d;
    if (won) {
        if (retryButton) retryButton->Hide();
        offer(rewardButton.get(), 1.5f);
        if (luckyWheel) luckyWheel->Show(1);
        // The plain button follows the advert one: a delay of 3.5 against 1.5 after a win, 3
        // against 1 after a loss, and just 0.5 when the retry is spent and no advert button is
        // offered.
        d = 3.5f;
    } else {
        if (rewardButton) rewardButton->Hide();
        if (retryUsed) {
            if (retryButton) retryButton->Hide();
            d = 0.5f;
        } else {
            offer(retryButton.get(), 1);
            d = 3;
        }
    }
    if (button) button->Show(d);
    checkAdsReady.Stop();
    checkAdsReady = StartCoroutine(CheckAdsReady());
}

void EndPanel::Hide() {
    if (title) title->color.a = 0;
    // Zero alpha lets the fades in the next Show start from invisible; the subtitle also takes on
    // the title's colour here.
    if (subtitle && title) subtitle->color = {title->color.r, title->color.g, title->color.b, 0};
    if (overlay) overlay->color.a = 0;
    if (button) button->Hide();
    checkAdsReady.Stop();
    gameObject().SetActive(false);
}

void EndPanel::EnableAdButtons(bool ready) {
    for (TapButton* b : {rewardButton.get(), retryButton.get()}) {
        if (!b) continue;
        // Sets the state only when availability flips, so a button in some other enabled state is
        // not reset every second.
        if (ready && b->isDisabled())
            b->SetState(TapButton::State::Released);
        else if (!ready && !b->isDisabled())
            b->SetState(TapButton::State::Disabled);
    }
}

Platform::Routine EndPanel::CheckAdsReady() {
    for (;;) {
        EnableAdButtons(LumenAdsManager::IsRewardedAdReady());
        co_yield Platform::Wait::Seconds(1);
    }
}

void EndPanel::SetSubtitle(const std::string& s) {
    if (!subtitle) return;
    Platform::Tweens::Complete(&subtitle->transform());
    Platform::Tweens::PunchScale(subtitle->transform(), 0.25f, 0.4f, 10, 1)
        .SetEase(Platform::Ease::OutSine)
        .SetLoops(2);
    subtitle->text = s;
}

void EndPanel::SetSubtitle(const std::string& prefix, float from, float to) {
    Platform::Log::Info("subtitle: " + Plain(from) + " -> " + Plain(to));
    if (subtitle) {
        Platform::Tweens::Complete(&subtitle->transform());
        Platform::Tweens::PunchScale(subtitle->transform(), 0.25f, 0.6f, 10, 1);
    }
    transition.Stop();
    // Set before the routine starts, so CountUpLeft reports the full time at once.
    countUpLeft_ = countUpTime;
    transition = StartCoroutine(CountUp(countUpTime, prefix, from, to));
    if (rewardButton) rewardButton->SetState(TapButton::State::Disabled);
}

float EndPanel::CountUpShare(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float r = 1 - u;
    // Starts at 0.18 and reaches 1 at u of about 0.44: counting from 100 to 200, the first value
    // is 118, and at u = 0.5 the raw 1.055 is clamped to 1.
    return std::clamp(1.18f - r * r * r, 0.0f, 1.0f);
}

Platform::Routine EndPanel::CountUp(float duration, std::string prefix, float from, float to) {
    for (float timer = 0; timer < duration;) {
        countUpLeft_ = duration - timer;
        const float value = from + (to - from) * CountUpShare(timer / duration);
        if (subtitle) subtitle->text = prefix + Utility::Math::WithUnits(value, Wallet::units, true);
        timer += Platform::Time::deltaTime();
        co_yield Platform::Wait::EndOfFrame();
    }
    countUpLeft_ = 0;
}

}  // namespace Racer
