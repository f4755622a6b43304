#pragma once
// Steering by the drag from where the finger went down, like a stick; accelerates while the
// finger moves.
#include "ui/InputManager.h"

namespace Racer {

class JoystickInput : public InputManager {
public:
    float sensitivity = 1;
    float _dx = 0, _dy = 0;
    bool _action = false, _intent = false;

    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return _action; }
    bool intent() const override { return _intent; }

    void Update() override;
};

}  // namespace Racer
