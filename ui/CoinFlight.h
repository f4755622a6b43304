#pragma once
// Coins that fly from a point of the screen into the money counter when a reward is paid. The
// coins are only a picture: the wallet has the money already and its label counts the reward in
// as the first coin lands. Each coin is a panel image under the same parent and anchor as the
// target, so its flight is a plain move of its anchored position, and it is gone when it lands.
#include <functional>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

class CoinFlight : public Platform::Behaviour {
public:
    // Where the coins land (the counter's coin icon); the coins are made beside it.
    Platform::Ref<Platform::UI::RectTransform> target;
    // Where they rise from, in the target's anchored coordinates.
    Platform::Vector2 from{0, -700};
    int coins = 8;
    float size = 84;
    // The burst out of `from`, then the flight into the target; each coin starts `stagger` after
    // the one before.
    float burst = 0.25f;
    float flight = 0.55f;
    float stagger = 0.05f;
    float spread = 160;
    // Runs once for every coin that lands.
    std::function<void()> onLanded;

    // When the first coin lands, in seconds from Fly.
    float FirstArrival() const { return burst + flight; }
    // When the last one has landed.
    float LastArrival() const { return burst + flight + stagger * static_cast<float>(coins > 0 ? coins - 1 : 0); }

    // Sends `coins` coins from `from` to the target. Nothing happens without a target.
    void Fly();
    // The coins in the air now.
    int InFlight() const { return inFlight_; }

    void OnDestroy() override;

private:
    int inFlight_ = 0;
};

}  // namespace Racer
