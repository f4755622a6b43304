#pragma once
// Bobs a panel element back and forth along `range` from where it was placed, resting at its
// place twice per period; a pointing hint.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class TouchMovement : public Platform::Behaviour {
public:
    Platform::Vector2 range{100, 50};
    float speed = 1;
    float phase = 0;
    Platform::Vector2 anchor{0, 0};
    float t = 0;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Racer
