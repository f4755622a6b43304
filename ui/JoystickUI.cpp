/*
 * Draws the joystick from MobileInput's pointer state: a press shows the two images, a held
 * pointer places them every frame, and a lift hides them. The press point is first turned into
 * local coordinates, with fallbacks when there is no root UI.
 */
#include "ui/JoystickUI.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/MobileInput.h"
#include "ui/UI.h"
#include "utility/vectors/Vector2Extensions.h"

namespace Racer {

using Platform::Vector2;

JoystickUI::Placement JoystickUI::Place(Vector2 anchor, Vector2 displacement) {
    // The drag counts half, so the knob reaches its limit after 100 pixels. A drag of 300 gives d
    // = 150 and c = 50; k is 22500 / 10000 + 1 = 3.25, and the ring moves (150 - 50) / 3.25, about
    // 31 units.
    const Vector2 d = displacement * 0.5f;
    const Vector2 c = Utility::Vectors::ClampTo(d, knobRange);
    const float k = (d.x * d.x + d.y * d.y) / 10000 + 1;
    return {anchor + (d - c) / k, c};
}

void JoystickUI::Update() {
    if (MobileInput::touchDown()) Show(true);
    if (MobileInput::touching()) {
        const Placement p = Place(AnchorInRoot(), MobileInput::displacement());
        if (auto* ring = circle.get()) ring->rectTransform().anchoredPosition = p.circle;
        if (auto* knob = indicator.get()) knob->rectTransform().anchoredPosition = p.indicator;
    }
    if (MobileInput::touchUp()) Show(false);
}

void JoystickUI::OnDisable() {
    // A disabled joystick no longer updates and would miss the lift, so the images are hidden
    // here.
    Show(false);
}

void JoystickUI::Show(bool visible) {
    if (auto* ring = circle.get()) ring->SetEnabled(visible);
    if (auto* knob = indicator.get()) knob->SetEnabled(visible);
}

Vector2 JoystickUI::AnchorInRoot() {
    const Vector2 a = MobileInput::anchorPoint();
    const Platform::Vector3 screenPoint(a.x, a.y, 0);
    if (UI* root = UI::root())
        if (auto* rt = root->rectTransform.get()) return rt->WorldToLocal(screenPoint);
    if (!warned_) {
        warned_ = true;
        Platform::Log::Warning("JoystickUI " + gameObject().name + ": no root UI; placing the ring in its parent",
                               this);
    }
    if (auto* ring = circle.get())
        if (Platform::Transform* parent = ring->transform().parent())
            if (auto* prt = parent->gameObject().GetComponent<Platform::UI::RectTransform>())
                return prt->WorldToLocal(screenPoint);
    // With no rectangle to convert through, the point is counted from the screen's centre.
    return a - Platform::Screen::size() * 0.5f;
}

}  // namespace Racer
