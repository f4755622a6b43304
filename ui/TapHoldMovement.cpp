/*
 * Places the element each frame at its starting position plus an offset, both axes reading their
 * curve at the same point of the cycle.
 */
#include "ui/TapHoldMovement.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "utility/math/Band.h"

namespace Racer {

void TapHoldMovement::Awake() {
    if (auto* rt = GetComponent<Platform::UI::RectTransform>()) anchor = rt->anchoredPosition;
}

void TapHoldMovement::Update() {
    t = Platform::Time::time();
    // `speed` is in cycles per second: 0.5 at time 3 gives 1.5, which wraps to 0.5.
    const float u = Utility::Math::Repeat(t * speed, Utility::Math::Band(0, 1));
    // A missing curve leaves its axis still; calling an empty std::function would throw.
    dx = horizontal ? horizontal(u) : 0;
    dy = vertical ? vertical(u) : 0;
    if (auto* rt = GetComponent<Platform::UI::RectTransform>())
        rt->anchoredPosition = anchor + Platform::Vector2(dx, dy);
}

}  // namespace Racer
