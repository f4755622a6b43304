/*
 * Each frame, runs the button's checks and moves it between Released and Disabled to match. A
 * pressed button is left alone until the press ends.
 */
#include "tutorial/PermitGate.h"

#include "ui/TapButton.h"

namespace Racer {

void PermitGate::Update() {
    TapButton* b = button.get();
    if (!b || b->state() == TapButton::State::Pressed) return;
    const bool open = b->Check();
    if (open && b->state() == TapButton::State::Disabled)
        b->SetState(TapButton::State::Released);
    else if (!open && b->state() == TapButton::State::Released)
        b->SetState(TapButton::State::Disabled);
}

}  // namespace Racer
