/*
 * Lets the first enabled instance claim the shared root and cache its own components, on which the
 * scale factor then depends.
 */
#include "ui/UI.h"

#include "platform/runtime/World.h"

namespace Racer {

void UI::SetLevel(int value) {
    if (Platform::UI::Text* label = levelLabel.get()) label->text = "ROUND " + std::to_string(value);
}

float UI::scaleFactor() {
    Platform::UI::Canvas* c = canvas.get();
    return c ? c->scaleFactor() : 1.0f;
}

void UI::OnEnable() {
    UI* current = _root.get();
    if (current && current != this) {
        Platform::Destroy(this);
    } else {
        _root = this;
        rectTransform = GetComponent<Platform::UI::RectTransform>();
        canvas = GetComponent<Platform::UI::Canvas>();
    }
    // Both branches reach this, so a rejected duplicate hides its end panel too.
    if (Platform::GameObject* panel = end.get()) panel->SetActive(false);
}

}  // namespace Racer
