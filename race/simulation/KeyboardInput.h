#pragma once
// Steering from the "Horizontal" and "Vertical" axes (arrow keys or WASD): the direction of the
// pair, smoothed. It wants to accelerate only while both axes are pressed.
#include "platform/input/KeyCode.h"
#include "race/simulation/StoredInput.h"

namespace Racer {

class KeyboardInput : public StoredInput {
public:
    Platform::KeyCode actionKey = Platform::KeyCode::Space;
    float angle = 0;  // degrees
    void Update() override;
};

}  // namespace Racer
