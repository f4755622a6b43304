#pragma once
// The development scene's driving keys: left and right (A and D) steer through the
// "Horizontal" axis, and the car drives unless down (S) is held, so an offscreen run with no
// keys at all still shows it in motion.
#include "platform/input/Input.h"
#include "ui/InputManager.h"

namespace Racer::Scenes {

class TrackKeys : public InputManager {
public:
    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return false; }
    bool intent() const override { return _intent; }

    void Update() override {
        _dx = Platform::Input::GetAxis("Horizontal");
        _dy = Platform::Input::GetAxis("Vertical");
        _intent = Platform::Input::GetAxisRaw("Vertical") >= 0;
    }

private:
    float _dx = 0, _dy = 0;
    bool _intent = true;
};

}  // namespace Racer::Scenes
