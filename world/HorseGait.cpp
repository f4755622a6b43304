#include "world/HorseGait.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Racer {

using Platform::Math3D::Euler;

namespace {
constexpr float kTau = 6.2831853f;
// Where each foot falls in the stride: the hind pair first, the fore pair half a stride later.
constexpr float kFootfall[4] = {0.5f, 0.6f, 0.0f, 0.1f};
// The speed at which the swing and the bob are full.
constexpr float kFullSwingSpeed = 8;
}  // namespace

float HorseGait::Cadence(float speed) {
    return std::min(std::max(speed, 0.0f) / strideLength, maxCadence);
}

float HorseGait::Swing(float speed) {
    return 38 * std::clamp(speed / kFullSwingSpeed, 0.0f, 1.0f);
}

void HorseGait::Start() {
    // At start: the figure's builder sets the body after adding the gait.
    if (Platform::Transform* b = body.get()) bodyY_ = b->localPosition.y;
}

void HorseGait::Update() {
    phase = std::fmod(phase + Platform::Time::deltaTime() * Cadence(boost), 1.0f);
    const float swing = Swing(boost);
    for (size_t i = 0; i < legs.size(); ++i)
        if (Platform::Transform* leg = legs[i].get())
            leg->localRotation = Euler(swing * std::sin(kTau * (phase + kFootfall[i])), 0, 0);
    const float lift = swing / 38;
    if (Platform::Transform* b = body.get()) {
        b->localPosition.y = bodyY_ + 0.07f * lift * std::fabs(std::sin(kTau * phase));
        b->localRotation = Euler(3 * lift * std::sin(kTau * phase), 0, 0);
    }
    if (Platform::Transform* h = head.get()) h->localRotation = Euler(8 * lift * std::sin(kTau * phase + 1), 0, 0);
    if (Platform::Transform* t = tail.get()) t->localRotation = Euler(25 + 20 * lift, 0, 0);
}

}  // namespace Racer
