#pragma once
// Steering from the "Horizontal" and "Vertical" axes (arrow keys or WASD): the direction of the
// pair, smoothed. It wants to accelerate only while both axes are pressed.
#include "platform/input/KeyCode.h"
#include "ui/InputManager.h"

namespace Racer {

class KeyboardInput : public InputManager {
public:
    Platform::KeyCode actionKey = Platform::KeyCode::Space;
    float angle = 0;  // degrees
    float _dx = 0, _dy = 0;
    bool _action = false, _intent = false;

    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return _action; }
    bool intent() const override { return _intent; }

    void Update() override;
};

}  // namespace Racer
