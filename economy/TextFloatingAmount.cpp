#include "economy/TextFloatingAmount.h"

#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"

void TextFloatingAmount::SetText(const std::string& text) {
    if (auto* t = GetComponent<Engine::TextMesh>()) t->text = text;
}

void TextFloatingAmount::SetAlpha(float alpha) {
    if (auto* t = GetComponent<Engine::TextMesh>()) t->color.a = alpha;
}

void TextFloatingAmount::Rise(float height, std::function<void()> onComplete) {
    auto seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::LocalMoveY(transform(), height, 2.0f));
    if (auto* t = GetComponent<Engine::TextMesh>()) {
        seq.Insert(0.0f, Engine::Tweens::Fade(*t, 1.0f, 0.2f));
        seq.Insert(1.5f, Engine::Tweens::Fade(*t, 0.0f, 0.36f));
    }
    seq.SetEase(Engine::Ease::OutCirc).SetTarget(&transform()).OnComplete(std::move(onComplete));
}
