#pragma once
// A driving input that keeps its four values in fields, refreshed by its own Update: the base of
// the touch, joystick, runner and keyboard inputs.
#include "ui/InputManager.h"

namespace Racer {

class StoredInput : public InputManager {
public:
    float _dx = 0, _dy = 0;
    bool _action = false, _intent = false;

    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return _action; }
    bool intent() const override { return _intent; }
};

}  // namespace Racer
