/*
 * Each frame handles a tap first, then copies the car's figures, advances the extra-income timer
 * and passes the speed to the animator. OnTap behaves differently once the tutorial is introduced:
 * before that, taps only boost and count, and only while the tutorial allows them.
 */
#include "economy/Driver.h"

#include <algorithm>

#include "economy/Car.h"
#include "economy/Income.h"
#include "economy/Wallet.h"
#include "platform/input/Input.h"
#include "tutorial/Tutorial.h"
#include "ui/MobileInput.h"
#include "ui/Toggleable.h"
#include "ui/TouchProvider.h"

namespace Racer {

using Platform::Input;
using Platform::KeyCode;

void Driver::Update() {
    if (!TouchProvider::Active() && MobileInput::tap()) OnTap(false);
    if (Car* c = car.get()) {
        Speed = c->FuncSpeed;
        Boost = c->Boost;
    }
    extraIncome.OnUpdate();
    animator.speed = Speed;
    DEBUG_Cheating(cheatMode);
}

void Driver::OnTap(bool automatic) {
    Car* c = car.get();
    if (Tutorial::Introduced()) {
        // The gain rises with base speed towards 16: at speed 5 it is 16 - 180/25 = 8.8, at 70 it
        // is 14. SetBoost still caps the total.
        if (c) c->SetBoost(c->boost() + std::max(16 - 180 / (c->speed + 20), 6.0f));
        if (extraIncome) {
            if (Income* i = income.get()) i->Earn(i->Factor());
            extraIncome.Reset();
        }
    } else if (Tutorial::Allows(Tutorial::Feature::TutorialTaps)) {
        if (c) c->SetBoost(c->boost() + 8);
        // The count before this tap is compared, so the fifth tap is the first to send the cue.
        const int before = tapCount++;
        if (before >= 4) Tutorial::Heard(Tutorial::Cue::CarSpedUp);
    }
    if (!automatic && vibration && vibration->index == 1 && vibrate) vibrate(40, 1);
}

void Driver::SetPush(int engineTier) {
    animator.Push = engineTier == 0;
}

void Driver::DEBUG_Cheating(bool mode) {
    if (!mode) return;
    const bool up = Input::GetKeyDown(KeyCode::UpArrow);
    const bool down = Input::GetKeyDown(KeyCode::DownArrow);
    if (!up && !down) return;
    // E over W over Q over M.
    int mount = -1;
    if (Input::GetKey(KeyCode::E))
        mount = 0;
    else if (Input::GetKey(KeyCode::W))
        mount = 1;
    else if (Input::GetKey(KeyCode::Q))
        mount = 2;
    if (mount >= 0) {
        if (mountCheat) mountCheat(mount, up);
        return;
    }
    if (!Input::GetKey(KeyCode::M)) return;
    Income* i = income.get();
    if (!i) return;
    // Withdrawal stops at the balance: with a factor of 1 and 300 in the wallet, 300 is taken.
    if (up)
        Wallet::Deposit(1000 * i->Factor());
    else
        Wallet::Withdraw(std::min(1000 * i->Factor(), Wallet::money()));
}

}  // namespace Racer
