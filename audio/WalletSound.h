#pragma once
// A coin tick whenever the balance grows (a payout or a sale), rate-limited by GameAudio so
// a stream of idle income ticks at a steady pace. Listens to the wallet's change event.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Wallet;

class WalletSound : public Platform::Behaviour {
public:
    int ticks() const { return ticks_; }

    void OnEnable() override;
    void OnDisable() override;
    // The wallet's new balance.
    void OnBalance(float balance);

private:
    Platform::Ref<Wallet> wallet_;
    int listener_ = -1;
    float last_ = 0;
    int ticks_ = 0;
};

}  // namespace Racer
