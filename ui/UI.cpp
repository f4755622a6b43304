/*
 * Keeps one UI per world as the root, claimed in OnEnable and read through the static root(),
 * which gives null when no world is current or none has claimed it.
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

UI* UI::root() {
    const Platform::World* w = Platform::World::TryCurrent();
    const Root* r = w ? w->Find<Root>() : nullptr;
    return r ? r->ui.get() : nullptr;
}

Platform::Ref<UI>& UI::_root() {
    return gameObject().world().Get<Root>().ui;
}

void UI::OnEnable() {
    UI* current = _root().get();
    // Enabling the root again passes this test and only looks its components up afresh.
    if (current && current != this) {
        Platform::Destroy(this);
    } else {
        _root() = this;
        rectTransform = GetComponent<Platform::UI::RectTransform>();
        canvas = GetComponent<Platform::UI::Canvas>();
    }
    if (Platform::GameObject* panel = end.get()) panel->SetActive(false);
}

}  // namespace Racer
