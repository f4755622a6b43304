/*
 * Feeds the driver's speed and boost into the particle system found at Awake, drawing new random
 * values each frame.
 */
#include "world/Wind.h"

#include "economy/Driver.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "utility/random/Randomly.h"

namespace Racer {

using Utility::Random::Randomly;

void Wind::Awake() {
    wind = GetComponent<Platform::ParticleSystem>();
}

void Wind::Update() {
    Platform::ParticleSystem* w = wind.get();
    const Driver* d = driver.get();
    if (!w || !d) return;
    const float s = d->Speed;
    const float b = d->Boost;
    // With speed 10 and boost 2, start speed falls between 8 and 10 and the rate between 12 and
    // 24.
    w->main.startSpeed = Platform::MinMaxCurve(Randomly::Between(s * 0.8f, s));
    w->emission.rateOverTime = Platform::MinMaxCurve(Randomly::Between(s + b, (s + b) * 2));
}

}  // namespace Racer
