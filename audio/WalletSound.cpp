/*
 * Follows the wallet's balance while enabled and asks GameAudio for a coin tick on each rise. The
 * balance is read before listening, so money already held makes no sound; ticks_ counts the ticks
 * GameAudio let through.
 */
#include "audio/WalletSound.h"

#include "audio/GameAudio.h"
#include "economy/Wallet.h"

namespace Racer {

void WalletSound::OnEnable() {
    Wallet* w = Wallet::instance();
    if (!w) return;
    wallet_ = w;
    last_ = Wallet::money();
    listener_ = w->OnChange.AddListener([this](float balance) { OnBalance(balance); });
}

void WalletSound::OnDisable() {
    if (Wallet* w = wallet_.get()) w->OnChange.RemoveListener(listener_);
    wallet_ = {};
    listener_ = -1;
}

void WalletSound::OnBalance(float balance) {
    if (balance > last_ && GameAudio::Get().Coin()) ++ticks_;
    last_ = balance;
}

}  // namespace Racer
