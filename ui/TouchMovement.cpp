#include "ui/TouchMovement.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

void TouchMovement::Awake() {
    if (auto* rt = GetComponent<Engine::UI::RectTransform>()) anchor = rt->anchoredPosition;
}

void TouchMovement::OnEnable() {
    t = Engine::Time::timeSinceLevelLoad();
}

void TouchMovement::LateUpdate() {
    auto* rt = GetComponent<Engine::UI::RectTransform>();
    if (!rt) return;
    const float s = std::sin(phase + (Engine::Time::timeSinceLevelLoad() - t) * 3.1415f * speed);
    rt->anchoredPosition = anchor + range * (s * s);
}
