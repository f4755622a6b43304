/*
 * Offsets the element along `range` by a squared sine of the time since it was enabled, so the
 * offset never goes behind the anchor.
 */
#include "ui/TouchMovement.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

void TouchMovement::Awake() {
    if (auto* rt = GetComponent<Platform::UI::RectTransform>()) anchor = rt->anchoredPosition;
}

void TouchMovement::OnEnable() {
    t = Platform::Time::timeSinceLevelLoad();
}

void TouchMovement::LateUpdate() {
    auto* rt = GetComponent<Platform::UI::RectTransform>();
    if (!rt) return;
    // Squaring halves the sine's period: at speed 1 and phase 0 the offset is full at 0.5 s and
    // back near 0 at 1 s.
    const float s = std::sin(phase + (Platform::Time::timeSinceLevelLoad() - t) * 3.1415f * speed);
    rt->anchoredPosition = anchor + range * (s * s);
}

}  // namespace Racer
