#pragma once
// An endless-runner style input: a speed that builds while the finger is down (or always, with
// autoRun) and fades otherwise, steering scaled by that speed.
#include "ui/InputManager.h"

namespace Racer {

class RunnerInput : public InputManager {
public:
    float sensitivity = 1;
    float baseSpeed = 0.5f;
    bool autoRun = false;
    float speed = 0;
    float _dx = 0, _dy = 0;
    bool _action = false, _intent = false;

    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return _action; }
    bool intent() const override { return _intent; }

    void Start() override;
    void Update() override;
};

}  // namespace Racer
