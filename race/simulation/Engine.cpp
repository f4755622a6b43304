/*
 * Raises the exhaust's emission and start speed and lowers its z force by amounts taken from the
 * vehicle's Boost and Speed. Cache copies whatever the exhaust holds at that moment, so it has to
 * come before Run writes to it.
 */
#include "race/simulation/Engine.h"

#include "economy/Vehicle.h"

using namespace Platform;

namespace Racer {

void Engine::OnApply(Vehicle*) {
    Cache();
}

void Engine::KickStart() {
    Cache();
}

void Engine::Cache() {
    if (!exhaust) return;
    rotm = exhaust->emission.rateOverTime;
    rodm = exhaust->emission.rateOverDistance;
    speed = exhaust->main.startSpeed;
    forceZ = exhaust->forceOverLifetime.z;
    cached_ = true;
}

void Engine::Run(Vehicle* v) {
    if (!exhaust || !v) return;
    // A part that was never mounted nor kicked takes its values now, before any scaling.
    if (!cached_) Cache();
    const float a = 0.5f * v->Boost;
    const float e = a * emissionMultiplier;
    exhaust->emission.rateOverTime = MinMaxCurve(rotm.min + e, rotm.max + e);
    exhaust->emission.rateOverDistance = MinMaxCurve(rodm.min + e, rodm.max + e);
    exhaust->main.startSpeed = MinMaxCurve(speed.min + a * speedMultiplier, speed.max + a * speedMultiplier);
    // With Boost 2 and Speed 10, a is 1 and f is 11 x 0.5 = 5.5 at the default multiplier.
    const float f = (a + v->Speed) * forceMultiplier;
    exhaust->forceOverLifetime.z = MinMaxCurve(forceZ.min - f, forceZ.max - f);
}

}  // namespace Racer
