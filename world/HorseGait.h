#pragma once
// The horse figure's animation: it gallops at the speed its "boost" parameter gives, in metres
// per second. The legs swing in a rotary gallop (hind pair, then fore pair, each foot a tenth of
// a stride after its partner), the body bobs twice a stride and the head nods with it. Strides
// come faster with the speed up to a full gallop, then only lengthen; at a standstill it stands.
#include <array>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class HorseGait : public Platform::Behaviour {
public:
    static constexpr float strideLength = 2.4f;  // metres per stride at a canter
    static constexpr float maxCadence = 2.6f;    // strides per second at a full gallop

    float boost = 0;  // the animation parameter: the speed it runs at
    // Front-left, front-right, rear-left, rear-right; each turns about x at its hip.
    std::array<Platform::Ref<Platform::Transform>, 4> legs;
    Platform::Ref<Platform::Transform> body;
    Platform::Ref<Platform::Transform> head;
    Platform::Ref<Platform::Transform> tail;
    float phase = 0;  // of the stride, 0 .. 1

    // Strides per second at `speed`.
    static float Cadence(float speed);
    // The legs' swing either way, in degrees, at `speed`.
    static float Swing(float speed);

    void Start() override;
    void Update() override;

private:
    float bodyY_ = 0;
};

}  // namespace Racer
