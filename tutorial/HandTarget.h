#pragma once
// Keeps a step's hand anchor on a control of the screen panel, wherever the control is laid out
// or moved to: at the control's pivot, shifted by `offset` (reference pixels of the panel, so
// the hand's fingertip rests on the control). The control is looked up each time, so one made
// after the overlay (a reward's button) is found once it is there; until then the anchor stays.
#include <functional>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

class HandTarget : public Platform::Behaviour {
public:
    std::function<Platform::UI::RectTransform*()> control;
    Platform::Vector2 offset{0, 0};

    // Moves the anchor (this object's rectangle) onto the control now.
    void Follow();
    // Moves `r` (an element of the screen panel) onto `control`, `offset` reference pixels off.
    static void Put(Platform::UI::RectTransform& r, Platform::UI::RectTransform& control, Platform::Vector2 offset);
};

}  // namespace Racer
