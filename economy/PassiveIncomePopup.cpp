/*
 * Shows an amount of money in a sliding panel and pays it when the panel is dismissed. Show stores
 * the amount in money, HideWithAds may double it, and Hide takes it out and pays it through
 * Income, so every way of closing ends in Hide. Two routines run while the popup is open: one
 * pulses the label, the other waits for an advert before it releases the double button. The touch
 * sink's enabled state marks the popup as open, because the object itself stays active until the
 * closing fade ends.
 */
#include "economy/PassiveIncomePopup.h"

#include <cmath>

#include "economy/Adverts.h"
#include "economy/Income.h"
#include "economy/Wallet.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialogs.h"
#include "ui/TapButton.h"
#include "ui/TouchSink.h"

namespace Racer {

using Platform::Vector2;
using Platform::Vector3;

namespace {
// A position one screen height down, shifted by extra: with a height of 1920 and -300 it gives
// -2220. It depends on the current height, so it is worked out anew for each slide.
float Hidden(float extra) {
    return extra - static_cast<float>(Platform::Screen::height());
}
}  // namespace

bool PassiveIncomePopup::isOpen() const {
    return gameObject().activeSelf() && sink && sink->enabled();
}

void PassiveIncomePopup::Show(double amount) {
    if (!Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    gameObject().SetActive(true);
    if (TouchSink* s = sink.get()) s->SetEnabled(true);
    // Back takes the plain amount, as the plain button does.
    Dialogs::Open(*this, [this] { Hide(); });
    // Assigned, not added: a second Show while the popup is open replaces the offer.
    money = amount;
    if (Platform::UI::Text* l = moneyLabel.get()) l->text = Wallet::Format(amount, true);
    if (Platform::UI::RectTransform* p = panel.get()) {
        // A slide left over from Hide would pull on the same position, so it is ended before the
        // panel is placed below the screen.
        Platform::Tweens::Kill(p);
        p->anchoredPosition.y = Hidden(-300);
        Platform::Ref<Platform::UI::RectTransform> ref(p);
        Platform::Tweens::To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                             [ref](float y) {
                                 if (ref) ref->anchoredPosition.y = y;
                             },
                             100, 0.4f)
            .SetEase(Platform::Ease::OutElastic, 0.05f)
            .SetTarget(p);
    }
    if (Platform::UI::Image* o = overlay.get()) {
        // Also ends the fade started by Hide, whose completion would otherwise switch off the
        // popup that has just reopened.
        Platform::Tweens::Kill(o);
        o->color = Platform::Color(0, 0, 0, 0);
        Platform::Tweens::Fade(*o, 0.8f, 0.4f);
    }
    // Stopping both routines first leaves one of each running after repeated calls to Show.
    pulsate.Stop();
    adWait_.Stop();
    pulsate = StartCoroutine(Pulse());
    adWait_ = StartCoroutine(AwaitAdvert());
}

Platform::Routine PassiveIncomePopup::Pulse() {
    while (sink && sink->enabled()) {
        if (Platform::UI::Text* l = moneyLabel.get()) {
            const float s = std::sin(Platform::Time::timeSinceLevelLoad() * 6.2813f);
            // Squaring the sine keeps the scale between 1 and 1.1, with about two swells per
            // second.
            const float k = 1 + s * s / 10;
            l->transform().localScale = Vector3(k, k, k);
        }
        co_yield Platform::Wait::EndOfFrame();
    }
}

Platform::Routine PassiveIncomePopup::AwaitAdvert() {
    // The double button stays disabled until an advert is ready, checked at once and then every
    // second. After releasing the button the routine ends and doesn't check again.
    if (TapButton* b = collect2x.get()) b->SetState(TapButton::State::Disabled);
    for (;;) {
        if (Adverts::IsRewardedAdReady()) {
            Platform::Log::Info("Ad ready!");
            if (TapButton* b = collect2x.get()) b->SetState(TapButton::State::Released);
            co_return;
        }
        Platform::Log::Info("Ad not ready!");
        co_yield Platform::Wait::Seconds(1);
    }
}

void PassiveIncomePopup::Hide() {
    // Disabled first, so isOpen turns false at once although the slide and fade still have to
    // play.
    if (TouchSink* s = sink.get()) s->SetEnabled(false);
    Dialogs::Close(*this);
    pulsate.Stop();
    adWait_.Stop();
    if (Platform::UI::RectTransform* p = panel.get()) {
        Platform::Tweens::Kill(p);
        Platform::Ref<Platform::UI::RectTransform> ref(p);
        Platform::Tweens::To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                             [ref](float y) {
                                 if (ref) ref->anchoredPosition.y = y;
                             },
                             Hidden(-300), 0.5f)
            .SetEase(Platform::Ease::InCubic)
            .SetDelay(0.1f)
            .SetTarget(p);
    }
    Platform::Ref<Platform::GameObject> go(&gameObject());
    if (Platform::UI::Image* o = overlay.get()) {
        Platform::Tweens::Kill(o);
        Platform::Tweens::Fade(*o, 0, 0.67f).OnComplete([go] {
            if (Platform::GameObject* g = go.get()) g->SetActive(false);
        });
    } else {
        // Without an overlay there is no fade to wait for, so the object is switched off
        // immediately.
        gameObject().SetActive(false);
    }
    // The amount is taken and cleared before paying, so another Hide has nothing left to pay out.
    const double amount = money;
    money = 0;
    // Paid at once; the counter counts it in with its coins as the popup slides away.
    if (Income* i = income.get())
        if (i->Earn(amount)) Wallet::ShowReward(amount, 0.3f);
}

void PassiveIncomePopup::HideWithAds() {
    Platform::Ref<PassiveIncomePopup> self(this);
    Adverts::ShowRewardedAd(
        placement,
        [self] {
            if (PassiveIncomePopup* p = self.get()) {
                // Doubled before Hide, which pays and clears the amount: 540 becomes 1080. The
                // other callback closes with the plain amount, so the player keeps the basic offer
                // either way.
                p->money *= 2;
                p->Hide();
            }
        },
        [self] {
            if (PassiveIncomePopup* p = self.get()) p->Hide();
        });
}

}  // namespace Racer
