#pragma once
// The player's touch steering: mostly the finger's recent motion, a little of its whole drag;
// the car accelerates while a finger is down.
#include "race/simulation/StoredInput.h"

namespace Racer {

class CarInput : public StoredInput {
public:
    float _sensitivity = 36;
    float sensitivity = 0;  // the effective value, set when first active
    float speed = 0;
    float time = 0;
    float ddx = 0;
    // The stored steering setting under "Settings.Sensitivity".
    static constexpr const char* sensitivityKey = "Settings.Sensitivity";

    void Start() override;
    void Update() override;
};

}  // namespace Racer
