/*
 * Swings a needle along a sine of game time and stores the multiplier of the zone it is over, so
 * stopping Update fixes the prize.
 */
#include "race/management/LuckyWheel.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace Racer {

float LuckyWheel::Angle(float t) const {
    return std::sin(t * 6.2831f * needleSpeed) * 85;
}

int LuckyWheel::Zone(float angle) {
    // The zones mirror around zero. At speed 0.5, t = 0.25 gives about 60 degrees and 2; the peak
    // of 85 gives 3, so Angle does not reach the final 1.
    const float a = std::fabs(angle);
    if (a < 24) return 4;
    if (a < 66) return 2;
    if (a < 90) return 3;
    return 1;
}

void LuckyWheel::Update() {
    const float angle = Angle(Platform::Time::time());
    multiplier = Zone(angle);
    if (needle) needle->SetRotation(Platform::Math3D::Euler(0, 0, angle));
}

void LuckyWheel::Show(float delay) {
    Platform::Tweens::Complete(&transform());
    Platform::Tweens::Scale(transform(), 1.0f, 0.34f).SetDelay(delay).SetEase(Platform::Ease::OutSine);
}

}  // namespace Racer
