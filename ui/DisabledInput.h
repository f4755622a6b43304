#pragma once
// The input of a car nobody drives: no steering, no action, no wish to accelerate. The pointer
// keeps one beside itself so there is always an input to hand to a car that must not move.
#include "ui/InputManager.h"

namespace Racer {

class DisabledInput final : public InputManager {
public:
    float dx() const override { return 0; }
    float dy() const override { return 0; }
    bool action() const override { return false; }
    bool intent() const override { return false; }
};

}  // namespace Racer
