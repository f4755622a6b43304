#pragma once
// Steering by the drag from where the finger went down, like a stick; accelerates while the
// finger moves.
#include "race/simulation/StoredInput.h"

namespace Racer {

class JoystickInput : public StoredInput {
public:
    float sensitivity = 1;
    void Update() override;
};

}  // namespace Racer
