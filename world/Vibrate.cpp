/*
 * Swings the scale around the one stored at Awake, starting at a random phase so that copies need
 * not throb in step.
 */
#include "world/Vibrate.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "utility/random/Randomly.h"

namespace Racer {

void Vibrate::Awake() {
    phase = Utility::Random::Randomly::probability() * 6.2831f;
    init = transform().localScale;
}

void Vibrate::Update() {
    const float w = phase + Platform::Time::time() * frequency * 6.2831f;
    transform().localScale =
        init + Platform::Vector3(std::sin(w) * range.x / 100, std::cos(w) * range.y / 100, std::sin(w) * range.z / 100);
}

void Vibrate::OnDisable() {
    // Restores the resting scale, so disabling mid-swing leaves no offset behind.
    transform().localScale = init;
}

}  // namespace Racer
