#pragma once
// An engine part: its exhaust grows with the car's boost and speed. The exhaust's authored
// values are cached once and scaled from every frame, so repeated runs never accumulate.
#include "merge/Part.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Engine : public Part {
public:
    Platform::Ref<Platform::ParticleSystem> exhaust;  // may be absent
    float speedMultiplier = 0.1f;
    float forceMultiplier = 0.5f;
    float emissionMultiplier = 0.5f;

    // Authored values, cached at OnApply or KickStart.
    Platform::MinMaxCurve rotm;    // emission over time
    Platform::MinMaxCurve rodm;    // emission over distance
    Platform::MinMaxCurve speed;   // start speed
    Platform::MinMaxCurve forceZ;  // z force over lifetime

    void OnApply(Vehicle* v) override;
    void KickStart();
    void Run(Vehicle* v) override;

private:
    void Cache();
    bool cached_ = false;
};

}  // namespace Racer
