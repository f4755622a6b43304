/*
 * Drives the money label through the Text on the same object and skips text and colour when there
 * is none; punches act on the transform, so they need no Text.
 */
#include "economy/TextMoneyLabel.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Racer {

void TextMoneyLabel::SetText(const std::string& text) {
    if (auto* t = GetComponent<Platform::UI::Text>()) t->text = text;
}

void TextMoneyLabel::SetColor(const Platform::Color& color) {
    if (auto* t = GetComponent<Platform::UI::Text>()) t->SetColor(color);
}

// Wallet::Remove calls this before each new punch, so that the next one starts from the label's
// resting scale.
void TextMoneyLabel::CompleteAnimations() {
    Platform::Tweens::Complete(&transform(), true);
}

void TextMoneyLabel::PunchScale(const Platform::Vector3& punch, float duration, int vibrato, float elasticity,
                                std::function<void()> onComplete) {
    Platform::Tweens::PunchScale(transform(), punch, duration, vibrato, elasticity)
        .SetEase(Platform::Ease::OutCubic)
        .OnComplete(std::move(onComplete));
}

}  // namespace Racer
