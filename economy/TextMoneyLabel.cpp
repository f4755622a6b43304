#include "economy/TextMoneyLabel.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

void TextMoneyLabel::SetText(const std::string& text) {
    if (auto* t = GetComponent<Engine::UI::Text>()) t->text = text;
}

void TextMoneyLabel::SetColor(const Engine::Color& color) {
    if (auto* t = GetComponent<Engine::UI::Text>()) t->SetColor(color);
}

void TextMoneyLabel::CompleteAnimations() {
    Engine::Tweens::Complete(&transform(), true);
}

void TextMoneyLabel::PunchScale(const Engine::Vector3& punch, float duration, int vibrato, float elasticity,
                                std::function<void()> onComplete) {
    Engine::Tweens::PunchScale(transform(), punch, duration, vibrato, elasticity)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete(std::move(onComplete));
}
