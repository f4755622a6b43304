#pragma once
// The lucky wheel after a win: a needle swinging over five zones worth x3, x2, x4, x2 and x3.
// Enabled, it swings; disabled, the needle and the multiplier freeze.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class LuckyWheel : public Platform::Behaviour {
public:
    float needleSpeed = 0.5f;  // cycles per second
    int multiplier = 1;
    Platform::Ref<Platform::Transform> needle;

    // The needle's angle in degrees at game time t.
    float Angle(float t) const;
    // The zone under a needle angle.
    static int Zone(float angle);

    void Show(float delay);
    void Stop() { SetEnabled(false); }

    void Awake() override { multiplier = 1; }
    void Update() override;
};

}  // namespace Racer
