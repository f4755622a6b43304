#include "ui/TapHoldMovement.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "utility/math/Band.h"

void TapHoldMovement::Awake() {
    if (auto* rt = GetComponent<Engine::UI::RectTransform>()) anchor = rt->anchoredPosition;
}

void TapHoldMovement::Update() {
    t = Engine::Time::time();
    const float u = Utility::Math::Repeat(t * speed, Utility::Math::Band(0, 1));
    dx = horizontal ? horizontal(u) : 0;
    dy = vertical ? vertical(u) : 0;
    if (auto* rt = GetComponent<Engine::UI::RectTransform>()) rt->anchoredPosition = anchor + Engine::Vector2(dx, dy);
}
