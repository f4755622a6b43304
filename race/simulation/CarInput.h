#pragma once
// The player's touch steering: mostly the finger's recent motion, a little of its whole drag;
// the car accelerates while a finger is down.
#include "ui/InputManager.h"

namespace Racer {

class CarInput : public InputManager {
public:
    float _sensitivity = 36;
    float sensitivity = 0;  // the effective value, set when first active
    float speed = 0;
    float time = 0;
    float ddx = 0;
    float _dx = 0, _dy = 0;
    bool _action = false, _intent = false;

    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return _action; }
    bool intent() const override { return _intent; }

    // The stored steering setting under "Settings.Sensitivity".
    static constexpr const char* sensitivityKey = "Settings.Sensitivity";

    void Start() override;
    void Update() override;
};

}  // namespace Racer
