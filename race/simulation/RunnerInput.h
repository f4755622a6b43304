#pragma once
// An endless-runner style input: a speed that builds while the finger is down (or always, with
// autoRun) and fades otherwise, steering scaled by that speed.
#include "race/simulation/StoredInput.h"

namespace Racer {

class RunnerInput : public StoredInput {
public:
    float sensitivity = 1;
    float baseSpeed = 0.5f;
    bool autoRun = false;
    float speed = 0;
    void Start() override;
    void Update() override;
};

}  // namespace Racer
