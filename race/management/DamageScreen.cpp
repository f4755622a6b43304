/*
 * Drives a tinted image from one intensity, which Damage raises and Update lowers each frame until
 * it reaches 0 and both image and component switch off; Damage switches them on again.
 */
#include "race/management/DamageScreen.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace Racer {

void DamageScreen::Setup() {
    fx = gameObject().GetComponent<Platform::UI::Image>();
    if (fx) fx->color = {tint.r, tint.g, tint.b, 0};
}

void DamageScreen::Damage(float factor) {
    if (!fx) Setup();
    a = std::clamp(a + multiplier * factor, 0.0f, 1.0f);
    SetEnabled(true);
    if (fx) fx->SetEnabled(true);
}

void DamageScreen::Update() {
    const float dt = Platform::Time::deltaTime();
    // With a cooldown of 0.5, a 0.1 s frame takes off 0.1 / 0.6, about 0.17.
    a = std::clamp(a - dt / (dt + cooldown), 0.0f, 1.0f);
    if (a > 0) {
        if (fx) fx->color = {tint.r, tint.g, tint.b, a};
        return;
    }
    if (fx) fx->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace Racer
