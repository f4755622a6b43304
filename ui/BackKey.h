#pragma once
// The back key: Escape on a keyboard, which is also what SDL makes of a phone's back button. It
// closes the topmost open dialog or page (Dialogs); with none open, `fallback` runs (the race
// asks whether to quit). An advert on screen has the input to itself, the back key included.
#include <functional>

#include "platform/runtime/Behaviour.h"

namespace Racer {

class BackKey : public Platform::Behaviour {
public:
    std::function<void()> fallback;

    // What a press of the back key does now; true when it closed or opened something.
    bool Press();
    void Update() override;
};

}  // namespace Racer
