/*
 * Runs a priced, levelled button: the `costs` listeners give the price for the level, UpdateButton
 * compares it with the wallet each frame, and a press ends in Buy, which pays and moves on to the
 * next level. An advert takes the same road, since its reward invokes OnButtonPress with
 * advertPaid_ raised so that Buy withdraws nothing. adsActive links the two ways of paying: Buy
 * arms the offer and the advert's reward disarms it.
 */
#include "merge/CostButton.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "economy/Globals.h"
#include "economy/Wallet.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "services/WorkshopServices.h"
#include "tutorial/Tutorial.h"

namespace Racer {

void CostButton::Awake() {
    TapButton::Awake();
    // Added at run time, so it runs after the press listeners of the scene (the grid's
    // purchase, the income upgrade).
    OnButtonPress.AddListener([this] { Buy(); });
    SetPrice();
}

void CostButton::SetPrice() {
    // Starts from 0 because the listeners add to it; with no listener the button is free.
    Price p(0);
    costs.Invoke(_level, p);
    _price = p.value;
    if (!std::isfinite(_price)) {
        Platform::Log::Warning("CostButton " + gameObject().name + ": the price for level " + std::to_string(_level) +
                               " is not a number; shown as FREE");
        _price = 0;
    }
    if (auto* l = costLabel.get()) l->text = _price == 0 ? "FREE" : Wallet::Format(_price, true);
}

void CostButton::Update() {
    UpdateButton();
}

void CostButton::UpdateButton() {
    Condition c(true);
    Checks.Invoke(c);
    const double balance = Wallet::money();
    if (_price > balance || !c.value) {
        // Only a crossing changes the state: an affordable button in a state other than Disabled
        // keeps it, so a press under way is not reset each frame.
        if (_state != State::Disabled) SetState(State::Disabled);
    } else if (_state == State::Disabled) {
        SetState(State::Released);
    }
    if (auto* icon = lockIcon.get()) icon->gameObject().SetActive(!c.value);
    // An advert can stand in for missing money only; a failed check shows the lock and no badge.
    const bool offer =
        _price > balance && c.value && Tutorial::Introduced() && adsEnabled && adsActive && WorkshopServices::AdReady();
    if (auto* badge = adSticker.get()) {
        badge->gameObject().SetActive(offer);
        if (offer) {
            // 6.2831 is about two pi, so the badge pulses once a second between 0.95 and 1.05 of
            // full size.
            const float s = 1 + std::sin(Platform::Time::time() * 6.2831f) / 20;
            badge->transform().localScale = Platform::Vector3(s);
        }
    }
}

void CostButton::Buy() {
    // A purchase the advert paid for takes no money, even if the balance has grown meanwhile.
    if (!advertPaid_) Wallet::Withdraw(_price);
    adsActive = true;
    // The counters stop at the formulas' limit, which no game played to the design's prices reaches.
    if (_level < Globals::maxLevel) _level += 1;
    SetPrice();
    UpdateButton();
}

std::string CostButton::Placement() const {
    std::string n = gameObject().name;
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return n + "_unlock";
}

void CostButton::BuyWithAds() {
    if (auto* badge = adSticker.get()) badge->gameObject().SetActive(false);
    SetEnabled(false);
    // The button may be destroyed while the advert runs; the reference then reads as none and the
    // callbacks do nothing.
    Platform::Ref<CostButton> self = this;
    const bool shown = WorkshopServices::ShowAd(
        Placement(),
        [self] {
            if (CostButton* b = self.get()) {
                // The order matters: the flag must be up while Buy runs inside Invoke, and
                // adsActive must be cleared afterwards, because Buy sets it to true.
                b->advertPaid_ = true;
                b->OnButtonPress.Invoke();
                b->advertPaid_ = false;
                b->adsActive = false;
                b->SetEnabled(true);
            }
        },
        [self] {
            if (CostButton* b = self.get()) b->SetEnabled(true);
        });
    // No advert manager at all: nothing will call back, so the button comes back at once.
    if (!shown) SetEnabled(true);
}

void CostButton::Press() {
    TapButton::Press();
    auto* icon = lockIcon.get();
    if (!icon) return;
    auto& t = icon->transform();
    // Finishes a punch still running, so quick presses do not add up to a lasting change of scale
    // or angle.
    Platform::Tweens::Complete(&t);
    Platform::Tweens::PunchScale(t, 0.16f, 0.25f, 10, 1);
    Platform::Tweens::PunchRotation(t, Platform::Vector3(0, 0, 10 * (Platform::Random::value() * 2 - 1)), 0.36f, 3,
                                    0.75f);
}

void CostButton::Store(ButtonState t) {
    if (t.level < 1 || t.level > Globals::maxLevel) {
        Platform::Log::Warning("CostButton " + gameObject().name + ": saved level " + std::to_string(t.level) +
                               " is outside 1.." + std::to_string(Globals::maxLevel) +
                               "; using level 1 as for an unreadable record");
        t = ButtonState{};
    }
    // Sets the fields only; price and label follow with the next SetPrice.
    _level = t.level;
    adsActive = t.adsActive;
}

void CostButton::RequiredReferences(Platform::ReferenceCheck& check) const {
    TapButton::RequiredReferences(check);
    check.Require("costLabel", costLabel);
    // Every frame compares the price with the balance.
    check.RequireInWorld("Wallet", Wallet::Existing() != nullptr);
}

}  // namespace Racer
