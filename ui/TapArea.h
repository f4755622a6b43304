#pragma once
// A plain tap target: fires OnTap on a press inside it and lets every other event through.
#include "platform/runtime/Event.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class TapArea : public TouchReceiver {
public:
    // Fire at most once until enabled again.
    bool once = false;
    Platform::Event<> OnTap;

    bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) override;
    void Tap();
    void Show();
    void Hide();
};

}  // namespace Racer
