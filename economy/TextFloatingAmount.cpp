/*
 * Shows a floating amount through the TextMesh on the same object; without one, the text and alpha
 * calls do nothing, while the rise still runs and still calls onComplete.
 */
#include "economy/TextFloatingAmount.h"

#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Racer {

void TextFloatingAmount::SetText(const std::string& text) {
    if (auto* t = GetComponent<Platform::TextMesh>()) t->text = text;
}

void TextFloatingAmount::SetAlpha(float alpha) {
    if (auto* t = GetComponent<Platform::TextMesh>()) t->color.a = alpha;
}

void TextFloatingAmount::Rise(float height, std::function<void()> onComplete) {
    auto seq = Platform::Tweens::NewSequence();
    seq.Append(Platform::Tweens::LocalMoveY(transform(), height, 2.0f));
    if (auto* t = GetComponent<Platform::TextMesh>()) {
        seq.Insert(0.0f, Platform::Tweens::Fade(*t, 1.0f, 0.2f));
        // On the sequence's timeline this fade ends at 1.86, before the rise ends at 2, so the
        // text has vanished by the time onComplete runs.
        seq.Insert(1.5f, Platform::Tweens::Fade(*t, 0.0f, 0.36f));
    }
    seq.SetEase(Platform::Ease::OutCirc).SetTarget(&transform()).OnComplete(std::move(onComplete));
}

}  // namespace Racer
