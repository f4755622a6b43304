#pragma once
// Moves a panel element along two curves over a repeating 0..1 cycle (a tap-and-hold hint).
#include <functional>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class TapHoldMovement : public Platform::Behaviour {
public:
    // A curve over 0..1, from the scene data.
    using Curve = std::function<float(float)>;

    float speed = 1;
    Curve horizontal, vertical;
    Platform::Vector2 anchor{0, 0};
    float t = 0, dx = 0, dy = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
