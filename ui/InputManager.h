#pragma once
// What a car is steered by: four values, refreshed once per frame by each implementation from
// its own source (the finger, the keyboard, the AI driver, or nothing at all).
#include "platform/runtime/Behaviour.h"

namespace Racer {

class InputManager : public Platform::Behaviour {
public:
    // Steering, -1..1, positive to the right.
    virtual float dx() const = 0;
    // A secondary axis; each implementation says what it means.
    virtual float dy() const = 0;
    // A one-shot action this frame.
    virtual bool action() const = 0;
    // Wants to accelerate.
    virtual bool intent() const = 0;
};

}  // namespace Racer
