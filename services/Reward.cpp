/*
 * Runs one timed boost button, from being offered to running and back. Init must come first: it
 * links the panel and the button that the other methods use. A press goes through RequestReward,
 * which either activates at once or waits for the advert's callbacks; OnUpdate then counts
 * `remaining` down and calls Deactivate when it has run out. Activate and Deactivate also report
 * to the panel, which moves the button between its sets.
 */
#include "services/Reward.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "services/LumenAdsManager.h"
#include "tutorial/Tutorial.h"
#include "utility/random/Randomly.h"

namespace Racer {

using Utility::Random::Randomly;
using Utility::Scheduling::For;

void Reward::Awake() {
    // Offered only once the panel has set it up.
    if (!ui) SetEnabled(false);
}

void Reward::Init(RewardsUIBase& owner) {
    SetEnabled(true);
    _active = false;
    ui = &owner;
    button = GetComponent<TapButton>();
    if (TapButton* b = button.get()) {
        Platform::Ref<Reward> self(this);
        b->OnButtonPress.AddListener([self] {
            if (Reward* r = self.get()) r->RequestReward();
        });
        b->SetTint(availableColor);
    }
    if (Platform::UI::Image* c = countdown.get()) c->fillAmount = 0;
    // Draw order: the wiggle's pace, then the pop-in's delay.
    grabFocus = For(false, wiggleDelay + wiggleSpread * Randomly::probability());
    Platform::Transform& t = transform();
    t.localScale = Platform::Vector3(0, 0, 0);
    Platform::Tweens::Kill(&t);
    Platform::Tweens::Scale(t, Platform::Vector3(1, 1, 1), 0.36f)
        .SetDelay(Randomly::probability() / 5)
        .SetEase(Platform::Ease::OutElastic, 2.25f);
}

void Reward::RequestReward() {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics) || _active) return;
    if (IsFree()) {
        Activate();
        return;
    }
    // The callbacks are dropped by the ads manager if this button is gone by the time the
    // advert ends (the player left the scene meanwhile).
    Platform::Ref<Reward> self(this);
    LumenAdsManager::ShowRewardedAd(
        "tap_" + rewardId,
        [self] {
            if (Reward* r = self.get()) r->Activate();
        },
        [self] {
            if (Reward* r = self.get()) r->Deactivate();
        },
        this);
}

void Reward::Activate() {
    _active = true;
    if (RewardsUIBase* u = ui.get()) u->Activate(*this);
    if (TapButton* b = button.get()) b->SetTint(activeColor);
    remaining = lifespan;
}

void Reward::Deactivate() {
    _active = false;
    // After a failed advert the reward is still in the panel's `available`, so this call moves
    // nothing.
    if (RewardsUIBase* u = ui.get()) u->Deactivate(*this);
    if (TapButton* b = button.get()) b->SetTint(availableColor);
    grabFocus.Reset();
}

bool Reward::OnUpdate() {
    TapButton* b = button.get();
    // The frame that takes `remaining` to zero or below still returns true; the next call finds
    // `_active` set, ends the boost and returns false. With 0.01 left and a 0.02 frame, the ring
    // is clamped to 0 rather than -0.01 / 60.
    if (remaining > 0) {
        if (b) b->SetEnabled(true);
        remaining -= Platform::Time::deltaTime();
        if (Platform::UI::Image* c = countdown.get()) c->fillAmount = std::clamp(remaining / lifespan, 0.0f, 1.0f);
        return true;
    }
    if (_active)
        Deactivate();
    else if (b)
        b->SetEnabled(LumenAdsManager::IsRewardedAdReady());
    if (b && b->enabled() && grabFocus.OnUpdate()) {
        Platform::Transform& t = transform();
        // Finishes a pop-in or wiggle still in progress, so the punch starts from the settled
        // pose.
        Platform::Tweens::Complete(&t);
        Platform::Tweens::PunchRotation(t, Platform::Vector3(0, 0, 6), 0.36f, 16, 1);
        grabFocus.Reset();
    }
    return false;
}

}  // namespace Racer
