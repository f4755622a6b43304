#include "services/Stars.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

void Stars::Awake() {
    TouchReceiver::Awake();
    selected = false;
}

bool Stars::Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) {
    if (touchEvent == TouchEvent::None || !Hits(touchPoint)) return false;
    selected = true;
    float t = hitBox.width > 0 ? (touchPoint.x - hitBox.xMin()) / hitBox.width : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    Platform::Log::Info(std::to_string(t), this);
    // Halves to even: the exact left edge gives 0, each fifth of the row one star more. The
    // exact right edge would round 5.5 up to 6, which is not a rating: it counts as five.
    value = std::min(Utility::Math::Round(t * 5 + 0.5f), 5);
    Paint();
    return true;
}

void Stars::Paint() {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        const bool lit = i == 0 ? value > 0 : i < value;
        if (Platform::UI::Image* star = stars[i].get()) star->color = lit ? onColor : offColor;
    }
}

}  // namespace Racer
