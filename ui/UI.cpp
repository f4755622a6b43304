#include "ui/UI.h"

#include "platform/runtime/World.h"

void UI::SetLevel(int value) {
    if (Engine::UI::Text* label = levelLabel.get()) label->text = "ROUND " + std::to_string(value);
}

float UI::scaleFactor() {
    Engine::UI::Canvas* c = canvas.get();
    return c ? c->scaleFactor() : 1.0f;
}

void UI::OnEnable() {
    UI* current = _root.get();
    if (current && current != this) {
        Engine::Destroy(this);
    } else {
        _root = this;
        rectTransform = GetComponent<Engine::UI::RectTransform>();
        canvas = GetComponent<Engine::UI::Canvas>();
    }
    if (Engine::GameObject* panel = end.get()) panel->SetActive(false);
}
